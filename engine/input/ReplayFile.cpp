// Writing a recorded session to its file and reading it back, refusing a damaged one whole.
#include "engine/input/ReplayFile.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

// A day of play at 240 frames a second: more frames than this is a damaged count, and never
// makes the reader reserve memory it cannot have.
constexpr std::uint64_t kMostFrames = 24ull * 3600ull * 240ull;
// One tick is a tenth of a millisecond: a frame of 0.0167 seconds is 167 ticks.
constexpr double kTicksPerSecond = 10000.0;
// An event's first byte holds its type in the low four bits and these two flags on top. The two
// bits between them stay zero, and ReadEvent refuses a byte that sets them.
constexpr std::uint8_t kCompactPosition = 0x80;
constexpr std::uint8_t kHasId = 0x40;  // most events are finger 0, the left button or the mouse: id 0
constexpr std::uint8_t kTypeMask = 0x0F;
// A frame's head: the frames skipped before it, times 8, plus its event count when below 8.
constexpr std::uint64_t kCountInHead = 8;
// The highest type ReadEvent accepts. It has to stay the last enumerator and fit into kTypeMask.
constexpr int kLastEventType = static_cast<int>(InputEventType::Text);

std::uint64_t Checksum(std::string_view bytes) {  // FNV-1a, 64 bits
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Cast first: where char is signed, a byte from 0x80 up would otherwise spread its sign
        // over the upper bits and give another sum.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the closing zero. Small values are padded with zeros, so the text has the
    // fixed length that Decode expects.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Folds the sign into the lowest bit so that small changes either way make short varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. UnZigZag turns them back, for example 3 into 1 ^ -1 = -2.
std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// ExactTicks tests against this very conversion and the reader uses it too; a change in its
// rounding would alter the frame times read back.
float TicksToSeconds(std::uint64_t ticks) { return static_cast<float>(static_cast<double>(ticks) / kTicksPerSecond); }

// The frame time in ticks when the ticks give back exactly this float; none otherwise.
std::optional<std::uint64_t> ExactTicks(float seconds) {
    // Written as a negated comparison so that NaN is turned away as well.
    if (!(seconds >= 0.0f) || seconds > 100000.0f) return std::nullopt;
    const auto ticks = static_cast<std::uint64_t>(std::llround(static_cast<double>(seconds) * kTicksPerSecond));
    // Compares bits, not values. 0.0167f gives 167 ticks and comes back the same, while 1/60 also
    // rounds to 167 but comes back as 0.0167, so it has no exact ticks. A negative zero is told
    // apart from zero too.
    if (std::bit_cast<std::uint32_t>(TicksToSeconds(ticks)) != std::bit_cast<std::uint32_t>(seconds)) return std::nullopt;
    return ticks;
}

// A whole number of pixels that a float holds exactly.
std::optional<std::int64_t> WholePixels(float value) {
    // Below 2^24 a float can hold each whole number; beyond that it starts to skip some. NaN fails
    // the first test.
    if (!(std::fabs(value) < 16777216.0f) || std::floor(value) != value) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

class ByteWriter {
public:
    // Appends to the caller's string, which has to outlive the writer.
    explicit ByteWriter(std::string& out) : out_(out) {}
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. Values below 128 take one byte.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            out_.push_back(static_cast<char>((v & 0x7F) | 0x80));
            v >>= 7;
        }
        out_.push_back(static_cast<char>(v));
    }
    void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    // Lowest byte first by shifting, so the file does not depend on the machine's byte order.
    void Fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void Float(float f) { Fixed(std::bit_cast<std::uint32_t>(f), 4); }
    void Bytes(std::string_view bytes) { out_.append(bytes); }

private:
    std::string& out_;
};

// Reads with bounds; the first read past the end (or a malformed varint) sets failed() for good.
class ByteReader {
public:
    explicit ByteReader(std::string_view in) : in_(in) {}
    bool failed() const { return failed_; }
    // Reports nothing left after a failure, so size checks against it fail as well.
    std::size_t remaining() const { return failed_ ? 0 : in_.size() - at_; }
    std::size_t position() const { return at_; }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        // Ten bytes are enough for 64 bits. If the tenth still asks for more, the loop runs out
        // and the reader fails.
        for (int shift = 0; shift < 64; shift += 7) {
            if (!Need(1)) return 0;
            const auto b = static_cast<std::uint8_t>(in_[at_++]);
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return v;
        }
        failed_ = true;
        return 0;
    }
    std::uint8_t Byte() { return Need(1) ? static_cast<std::uint8_t>(in_[at_++]) : 0; }
    std::uint64_t Fixed(int bytes) {
        if (!Need(static_cast<std::size_t>(bytes))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[at_++])) << (8 * i);
        return v;
    }
    float Float() { return std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(4))); }
    std::string Bytes(std::size_t count) {
        // Checked before the string is made, so a damaged length cannot ask for a huge allocation.
        if (!Need(count)) return {};
        std::string out(in_.substr(at_, count));
        at_ += count;
        return out;
    }
    // A count that cannot be larger than the bytes left (each item takes at least one byte).
    std::uint64_t Count() {
        const std::uint64_t count = Varint();
        if (count > remaining()) failed_ = true;
        return failed_ ? 0 : count;
    }
    void Fail() { failed_ = true; }

private:
    bool Need(std::size_t count) {
        // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + count could for
        // a huge count.
        if (failed_ || in_.size() - at_ < count) failed_ = true;
        return !failed_;
    }
    std::string_view in_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Frame times: a run of frames that share one exact float, or one frame whose time is a whole
// number of ticks, written as the change from the previous such frame (a window's frames take a
// byte each, a fixed-step run a few bytes in all).
void WriteFrameTimes(ByteWriter& w, const std::vector<float>& seconds) {
    std::uint64_t previousTicks = 0;
    for (std::size_t i = 0; i < seconds.size();) {
        if (const auto ticks = ExactTicks(seconds[i])) {
            // The lowest bit tells the two forms apart: 0 for a tick change, 1 for a run. A first
            // frame of 167 ticks is written as 167, zigzag 334, shifted 668, in two bytes. A
            // change from -32 to 31 ticks fits in one byte.
            w.Varint(ZigZag(static_cast<std::int64_t>(*ticks) - static_cast<std::int64_t>(previousTicks)) << 1);
            previousTicks = *ticks;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < seconds.size() &&
               std::bit_cast<std::uint32_t>(seconds[i + run]) == std::bit_cast<std::uint32_t>(seconds[i]))
            ++run;
        // 600 frames of 1/60 second make the head 1201 in two bytes, plus four for the float. A
        // run leaves previousTicks as it was, and the reader does the same.
        w.Varint((static_cast<std::uint64_t>(run) << 1) | 1);
        w.Float(seconds[i]);
        i += run;
    }
}

bool ReadFrameTimes(ByteReader& r, std::uint64_t frames, std::vector<float>& out) {
    // The count comes from the header, where ReadOwnFields has already held it to kMostFrames.
    out.reserve(static_cast<std::size_t>(frames));
    std::int64_t previousTicks = 0;
    while (out.size() < frames && !r.failed()) {
        const std::uint64_t head = r.Varint();
        if ((head & 1) == 0) {
            previousTicks += UnZigZag(head >> 1);
            // Changes may go down, but a total below zero is no frame time.
            if (previousTicks < 0) return false;
            out.push_back(TicksToSeconds(static_cast<std::uint64_t>(previousTicks)));
            continue;
        }
        const std::uint64_t run = head >> 1;
        const float value = r.Float();
        // An empty run would add no frame, and one longer than the frames still missing would
        // overfill the list. The float must be finite and not negative; NaN fails the comparison.
        if (run == 0 || run > frames - out.size() || !(value >= 0.0f) || !std::isfinite(value)) return false;
        out.insert(out.end(), static_cast<std::size_t>(run), value);
    }
    return !r.failed() && out.size() == frames;
}

// The position of the last event that had one, shared by the mouse and all fingers. Writer and
// reader both start at 0,0 and update it after the same events; if one did so differently, later
// compact positions would come out shifted.
struct PointerTrack {
    float x = 0.0f;
    float y = 0.0f;
};

void WriteEvent(ByteWriter& w, const InputEvent& event, PointerTrack& last) {
    std::optional<std::int64_t> x, y, lastX, lastY;
    if (HasPosition(event.type)) {
        x = WholePixels(event.position.x);
        y = WholePixels(event.position.y);
        lastX = WholePixels(last.x);
        lastY = WholePixels(last.y);
    }
    // The short form stores differences, so the previous position must be whole pixels too. From
    // (100, 200) to (103, 198) it writes 3 and -2 as the bytes 6 and 3, against eight bytes for
    // two floats. After a fractional position the next event is written in full even when its own
    // is whole.
    const bool compact = x && y && lastX && lastY;
    w.Byte(static_cast<std::uint8_t>(static_cast<std::uint8_t>(event.type) | (compact ? kCompactPosition : 0) |
                                     (event.id != 0 ? kHasId : 0)));
    if (event.id != 0) w.Varint(ZigZag(event.id));
    if (HasPosition(event.type)) {
        if (compact) {
            w.Varint(ZigZag(*x - *lastX));
            w.Varint(ZigZag(*y - *lastY));
        } else {
            w.Float(event.position.x);
            w.Float(event.position.y);
        }
        last = {event.position.x, event.position.y};
    }
    if (event.type == InputEventType::Scroll) w.Float(event.value);
    if (event.type == InputEventType::Text) {
        w.Varint(event.text.size());
        w.Bytes(event.text);
    }
}

bool ReadEvent(ByteReader& r, InputEvent& event, PointerTrack& last) {
    const std::uint8_t head = r.Byte();
    const int type = head & kTypeMask;
    // Refuses unknown types and the unused bits before anything else of the event is read.
    if (type > kLastEventType || (head & ~(kTypeMask | kCompactPosition | kHasId)) != 0) return false;
    event = InputEvent{};
    event.type = static_cast<InputEventType>(type);
    const std::int64_t id = (head & kHasId) ? UnZigZag(r.Varint()) : 0;
    // The varint can hold more than an int, so the range is tested before the cast.
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return false;
    event.id = static_cast<int>(id);
    if (HasPosition(event.type)) {
        if (head & kCompactPosition) {
            const auto lastX = WholePixels(last.x);
            const auto lastY = WholePixels(last.y);
            // The writer uses the compact form only after a whole position, so anything else here
            // means damage.
            if (!lastX || !lastY) return false;
            const std::int64_t dx = UnZigZag(r.Varint());  // read in order: x, then y
            const std::int64_t dy = UnZigZag(r.Varint());
            event.position = Vector2(static_cast<float>(*lastX + dx), static_cast<float>(*lastY + dy));
        } else {
            event.position.x = r.Float();
            event.position.y = r.Float();
        }
        last = {event.position.x, event.position.y};
    } else if (head & kCompactPosition) {
        // A compact flag on an event type without a position cannot come from WriteEvent.
        return false;
    }
    if (event.type == InputEventType::Scroll) event.value = r.Float();
    if (event.type == InputEventType::Text) event.text = r.Bytes(static_cast<std::size_t>(r.Count()));
    // Reads past the end have only returned zeros or empty text so far; this is where they turn
    // into a refusal. A complete event must still pass InputEventProblem.
    return !r.failed() && InputEventProblem(event).empty();
}

// The frames that had input: each as the number of frames skipped since the last one and its
// number of events (one varint for both when it had fewer than 8), then the events.
void WriteInput(ByteWriter& w, const InputRecording& input) {
    w.Varint(input.frames.size());
    std::uint64_t next = 0;
    PointerTrack last;
    for (const InputFrameRecord& frame : input.frames) {
        const std::uint64_t count = frame.events.size();
        // With next at 0, frame 5 with 2 events gives 5 * 8 + 2 = 42, a single byte. With 9 events
        // the head is 40 and the 9 follows by itself. The subtraction relies on the frames being
        // in ascending order.
        w.Varint((frame.frame - next) * kCountInHead + (count < kCountInHead ? count : 0));
        if (count >= kCountInHead || count == 0) w.Varint(count);
        next = frame.frame + 1;
        for (const InputEvent& event : frame.events) WriteEvent(w, event, last);
    }
}

bool ReadInput(ByteReader& r, InputRecording& input) {
    const std::uint64_t frames = r.Count();
    std::uint64_t next = 0;
    PointerTrack last;
    for (std::uint64_t f = 0; f < frames && !r.failed(); ++f) {
        InputFrameRecord record;
        const std::uint64_t head = r.Varint();
        const std::uint64_t skipped = head / kCountInHead;
        // Keeps the frame number below frameCount without a sum that could wrap. With 10 frames,
        // next at 6 and 4 skipped, 6 > 10 - 1 - 4 refuses frame 10. The first test keeps that
        // subtraction from going below zero, also when frameCount is 0.
        if (skipped >= input.frameCount || next > input.frameCount - 1 - skipped) return false;
        record.frame = next + skipped;
        next = record.frame + 1;
        // A remainder of 0 means the count follows separately. Count() holds it to the bytes left,
        // so the resize below stays within the size of the file.
        const std::uint64_t events = head % kCountInHead != 0 ? head % kCountInHead : r.Count();
        if (events == 0) return false;
        record.events.resize(static_cast<std::size_t>(events));
        for (InputEvent& event : record.events) {
            if (!ReadEvent(r, event, last)) return false;
        }
        input.frames.push_back(std::move(record));
    }
    return !r.failed();
}

// JSON may hold a whole number as signed or unsigned, and both are taken when not negative. A
// number such as 3.0 is not.
bool IsCount(const json& value) {
    return value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
}

// The file's own fields of the header; false when one is missing or out of its range.
bool ReadOwnFields(const json& header, ReplayFile& file) {
    const auto frames = header.find("frames");
    const auto screen = header.find("screen");
    const auto touch = header.find("touch");
    const auto every = header.find("digest_every");
    if (frames == header.end() || !IsCount(*frames) || frames->get<std::uint64_t>() > kMostFrames) return false;
    if (screen == header.end() || !screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
        !(*screen)[1].is_number_integer())
        return false;
    if (touch == header.end() || !touch->is_boolean()) return false;
    // At least 1, because ReadBody divides by it.
    if (every == header.end() || !every->is_number_integer() || every->get<std::int64_t>() < 1 ||
        every->get<std::int64_t>() > 1000000)
        return false;
    // Filled in only after all the checks, so a refused header leaves the file's fields as they
    // were.
    file.input.frameCount = frames->get<std::uint64_t>();
    file.input.screenWidth = (*screen)[0].get<int>();
    file.input.screenHeight = (*screen)[1].get<int>();
    file.input.touchSupported = touch->get<bool>();
    file.digestEvery = every->get<int>();
    return true;
}

// Reads the parts in the order Encode writes them: frame times, input, digests. They have no
// markers between them, so each part must end exactly where the next begins.
bool ReadBody(std::string_view body, ReplayFile& file) {
    ByteReader r(body);
    if (!ReadFrameTimes(r, file.input.frameCount, file.frameSeconds)) return false;
    if (!ReadInput(r, file.input)) return false;
    const std::uint64_t digests = r.Varint();
    // One digest for each full stretch of digestEvery frames: 1000 frames at every 60 need 16. The
    // division by 8 checks that their bytes are there before space is reserved.
    if (r.failed() || digests != file.input.frameCount / static_cast<std::uint64_t>(file.digestEvery) ||
        digests > r.remaining() / 8)
        return false;
    file.digests.reserve(static_cast<std::size_t>(digests));
    for (std::uint64_t i = 0; i < digests; ++i) file.digests.push_back(r.Fixed(8));
    // Bytes left over after the last digest also refuse the file.
    return !r.failed() && r.remaining() == 0;
}

struct FirstLine {
    std::string magic;
    long long version = 0;
    unsigned long long length = 0;
    std::string checksum;
};

bool ParseFirstLine(std::string_view line, FirstLine& out) {
    char magic[32] = {};
    char checksum[17] = {};
    char extra = 0;
    // sscanf needs a closing zero, which a string_view does not promise.
    const std::string text(line);
    const int read = std::sscanf(text.c_str(), "%31s %lld %llu %16s %c", magic, &out.version, &out.length, checksum, &extra);
    out.magic = magic;
    out.checksum = checksum;
    // Four items and nothing after them make a full line. The right magic and a version are enough
    // as well, so that Decode can name another format's version even if the rest of its line looks
    // different.
    return read == 4 || (read >= 2 && out.magic == ReplayFile::kMagic);
}

}  // namespace

// Rounds a frame time to whole ticks so that WriteFrameTimes can store an ordinary one in the
// short form: 1/60 second becomes 0.0167. Negative times and NaN become 0.
float ReplayFile::QuantiseFrameSeconds(float seconds) {
    if (!(seconds >= 0.0f)) return 0.0f;
    return TicksToSeconds(static_cast<std::uint64_t>(std::llround(static_cast<double>(seconds) * kTicksPerSecond)));
}

std::string ReplayFile::Encode() const {
    // Works on a copy; the four fields set below replace any of the same name in the caller's
    // header.
    json own = header;
    // The frame count is taken from the frame times, not from input.frameCount. Recorded frames
    // must lie below it, and the number of digests must be it divided by digestEvery, or Decode
    // refuses the result.
    own["frames"] = frameSeconds.size();
    own["screen"] = {input.screenWidth, input.screenHeight};
    own["touch"] = input.touchSupported;
    own["digest_every"] = digestEvery;
    // Dumped on one line with line breaks inside strings escaped, so the first newline of the
    // payload ends the header. Invalid UTF-8 is replaced where dump would otherwise throw.
    std::string payload = own.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    ByteWriter w(payload);
    WriteFrameTimes(w, frameSeconds);
    WriteInput(w, input);
    w.Varint(digests.size());
    for (const std::uint64_t digest : digests) w.Fixed(digest, 8);
    return std::string(kMagic) + " " + std::to_string(kFormatVersion) + " " + std::to_string(payload.size()) + " " +
           Hex(Checksum(payload)) + "\n" + payload;
}

// Checks from the outside in: first line, version, length, checksum, header, body. The first
// failure writes its reason to problem and returns nothing; on success problem is left untouched.
std::optional<ReplayFile> ReplayFile::Decode(std::string_view bytes, std::string& problem) {
    // Looks for the line's end in the first 128 bytes only, so a large file of another kind is not
    // searched through.
    const std::size_t lineEnd = bytes.substr(0, 128).find('\n');
    FirstLine first;
    if (lineEnd == std::string_view::npos || !ParseFirstLine(bytes.substr(0, lineEnd), first) || first.magic != kMagic) {
        problem = bytes.starts_with(kMagic) ? "its first line is damaged" : "it is not a Core Defense recording";
        return std::nullopt;
    }
    // Comes before the length and checksum tests, so a file in another format is named as such and
    // not called damaged.
    if (first.version != kFormatVersion) {
        problem = "it was written in recording format " + std::to_string(first.version) + "; this game reads format " +
                  std::to_string(kFormatVersion);
        return std::nullopt;
    }
    const std::string_view payload = bytes.substr(lineEnd + 1);
    if (first.checksum.size() != 16) {
        problem = "its first line is damaged";
        return std::nullopt;
    }
    // Comes before the checksum, which would fail on a shortened file too but could not say how
    // much is there.
    if (payload.size() != first.length) {
        problem = payload.size() < first.length ? "it is cut short: " + std::to_string(payload.size()) + " of its " +
                                                      std::to_string(first.length) + " bytes are there"
                                                : "it is damaged: it holds more bytes than it says";
        return std::nullopt;
    }
    if (Hex(Checksum(payload)) != first.checksum) {
        problem = "it is damaged: its checksum does not match its contents";
        return std::nullopt;
    }
    const std::size_t headerEnd = payload.find('\n');
    ReplayFile file;
    // Parsing without exceptions gives a discarded value for bad JSON. That and the null used when
    // there is no newline both fail is_object() below, so headerEnd is a real position once the
    // body is read.
    file.header = headerEnd == std::string_view::npos ? json() : json::parse(payload.substr(0, headerEnd), nullptr, false);
    if (!file.header.is_object() || !ReadOwnFields(file.header, file)) {
        problem = "its header is damaged";
        return std::nullopt;
    }
    if (!ReadBody(payload.substr(headerEnd + 1), file)) {
        problem = "its recorded frames are damaged";
        return std::nullopt;
    }
    return file;
}

}  // namespace engine

// URL, form and base64url encoding.
#include "services/network/UrlEncoding.h"

namespace services::network {
namespace {

// Converts between raw bytes and the text forms that URLs, form bodies and tokens need, keeping no
// state between calls. Component is the base of the encoding side: Form joins its output into
// fields and FormPost wraps that in a request. QueryValue goes the other way, splitting a query
// first and decoding the pieces afterwards. Base64Url and FromBase64Url are a separate pair that
// regroups bits, 8 to 6 and back.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '~' || c == '.';
}

// The -1 for a character that is not a hex digit is what Decode tests to tell a real escape from a
// stray "%".
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works in one pass and does not rescan its output, so "a+b%2B" becomes "a b+" with the decoded
// plus kept. A broken escape such as "%4" or "%zz" is copied as it stands.
std::string Decode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace

std::string UrlEncoding::Component(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a byte above 0x7F would be negative and c >> 4 would index outside
        // kHex. As unsigned, the bytes C3 A9 become "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0f];
        }
    }
    return encoded;
}

std::string UrlEncoding::Form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        // Works even after a field with an empty name and value, because that field already left
        // "=" in form.
        if (!form.empty()) form += '&';
        form += Component(name) + "=" + Component(value);
    }
    return form;
}

std::string UrlEncoding::QueryValue(std::string_view query, std::string_view name) {
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        // Splitting comes before decoding, so "%26" or "%3D" inside a value cannot break a pair
        // apart. The first match wins when a name is repeated, and a name without "=" gives an
        // empty string, just like a missing one.
        if (Decode(pair.substr(0, equals)) == name) {
            return equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
        }
        start = end + 1;
    }
    return {};
}

std::string UrlEncoding::Base64Url(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    std::size_t i = 0;
    // Three bytes make 24 bits, written as four 6-bit digits: "Man" becomes "TWFu". The bound is i
    // + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += kAlphabet[v & 63];
    }
    // One byte left over gives two digits and two give three, with zero bits filling the last
    // digit and no "=" added: "M" becomes "TQ", "Ma" becomes "TWE".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        if (rest == 2) text += kAlphabet[(v >> 6) & 63];
    }
    return text;
}

std::optional<std::string> UrlEncoding::FromBase64Url(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    std::string bytes;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= 'A' && c <= 'Z') digit = c - 'A';
        else if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9') digit = c - '0' + 52;
        else if (c == '-') digit = 62;
        else if (c == '_') digit = 63;
        // Also refuses the "+" and "/" of ordinary base64, and an "=" that is not at the end.
        if (digit < 0) return std::nullopt;
        // Old high bits fall off the top of value harmlessly, since their bytes are already
        // written. For "TQ", 19 * 64 + 16 = 1232 with 12 bits held; shifting right by 4 gives 77,
        // "M", and the 4 filler bits left are dropped.
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((value >> bits) & 0xff);
        }
    }
    return bytes;
}

HttpRequest UrlEncoding::FormPost(std::string url, const std::vector<std::pair<std::string, std::string>>& fields) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.body = Form(fields);
    return request;
}

}  // namespace services::network

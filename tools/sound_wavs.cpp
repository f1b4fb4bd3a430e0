// Writes every game sound as a WAV file, so that a person can listen to them.
//
//   sound-wavs OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "content/audio/SoundBank.h"

// Exits with 2 for a wrong call and 1 when the folder or a file fails; the first failure stops the
// run, and files written before it stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound-wavs OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // Missing parent folders are made too, and a folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sound-wavs: cannot make the folder %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const auto& clip : content::SoundBank::MakeAll()) {
        const std::filesystem::path file = folder / (clip->name() + ".wav");
        const auto bytes = clip->ToWavBytes();
        // Binary mode keeps the bytes as they are on platforms that translate line breaks.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A file that could not be opened also leaves the stream failed, so this test covers that
        // case too.
        if (!out) {
            std::fprintf(stderr, "sound-wavs: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", file.string().c_str(), static_cast<double>(clip->length()));
    }
    return 0;
}

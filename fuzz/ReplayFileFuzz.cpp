// A replay file comes from anywhere a player copies one from; the reader must refuse what is
// not one in a line, and what it accepts must play: every frame reads back and the ghost's
// queries stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "replay/ReplayFile.h"

namespace {

void play(const velorun::ReplayFile& file) {
    velorun::InputTape::Reader reader(file.tape.bytes());
    velorun::TapeFrame frame;
    std::uint32_t frames = 0;
    while (reader.next(frame)) ++frames;
    if (reader.failed() || frames != file.tape.frames()) std::abort();
    std::size_t hint = 0;
    for (float t = -1.0f; t < file.track.duration() + 1.0f; t += 0.7f) {
        const auto pose = file.track.poseAt(t);
        if (!std::isfinite(pose.position.x) || !std::isfinite(pose.yawDegrees)) std::abort();
        if (!std::isfinite(file.track.timeNear(pose.position, hint))) std::abort();
    }
}

void decode(std::span<const std::uint8_t> bytes) {
    velorun::ReplayFile file;
    if (!file.decode(bytes).empty()) return;
    play(file);
    // What was read writes back to the same bytes.
    if (file.encode() != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decode({data, size});
    // Past the checksum too: the same bytes with the checksum they would need.
    constexpr std::size_t kChecksum = 4;
    if (size > kChecksum) {
        std::vector<std::uint8_t> fixed(data, data + size);
        const std::uint32_t sum =
            velorun::ReplayFile::checksum(std::span(fixed).first(size - kChecksum));
        for (std::size_t k = 0; k < kChecksum; ++k) {
            fixed[size - kChecksum + k] = static_cast<std::uint8_t>(sum >> (8 * k));
        }
        decode(fixed);
    }
    return 0;
}

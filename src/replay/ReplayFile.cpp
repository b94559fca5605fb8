/*
 * Turns a recorded race into bytes and back, and stores those bytes on disk. encode writes head,
 * start, result, profile, tape and track in a fixed order and seals them with a checksum; decode
 * checks from the outside in and then reads the same order. save and load wrap the two with file
 * handling. Failures are reported as text, and an empty string from decode means success.
 */
#include "replay/ReplayFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"
#include "shared/LevelNumber.h"
#include "shared/RaceStatus.h"

namespace velorun {

namespace {
constexpr std::uint32_t kFnvBasis = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;
constexpr std::size_t kChecksumBytes = 4;
// The magic and the two-byte format number, 4 + 2 = 6 bytes: the least that decode needs to tell
// whose file it is.
constexpr std::size_t kHeadBytes = sizeof(ReplayFile::kMagic) + 2;
constexpr std::uint8_t kAutopilotFlag = 1u << 0;
constexpr std::uint8_t kQuitFlag = 1u << 1;
constexpr int kFirstScene = 1;
constexpr int kLastScene = 3;
constexpr int kMostRiders = 255;
}  // namespace

bool ReplayFile::Result::won() const {
    return status == static_cast<std::uint8_t>(RaceStatus::Win);
}

std::uint32_t ReplayFile::checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t h = kFnvBasis;
    // Xor comes before the multiplication, and the unsigned product wraps at 32 bits. An empty
    // span returns the basis.
    for (std::uint8_t b : bytes) h = (h ^ b) * kFnvPrime;
    return h;
}

// Any change to the order or width of these writes must be matched in decode and needs a new
// kFormat, or files already saved would be misread.
std::vector<std::uint8_t> ReplayFile::encode() const {
    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    for (char c : kMagic) w.u8(static_cast<std::uint8_t>(c));
    w.u16(kFormat);
    w.u16(static_cast<std::uint16_t>(start.level));
    w.u8(static_cast<std::uint8_t>(start.scene));
    // Bit 0 is the autopilot and bit 1 the quit flag, so a race with both set stores 3.
    w.u8(static_cast<std::uint8_t>((start.autopilot ? kAutopilotFlag : 0) |
                                   (start.quitAfterRace ? kQuitFlag : 0)));
    w.u32(start.appSeed);
    w.u64(start.randomState);
    w.u8(result.status);
    w.f32(result.raceTime);
    w.f32(result.timeLeft);
    w.f32(result.meters);
    w.u8(static_cast<std::uint8_t>(result.place));
    w.u8(static_cast<std::uint8_t>(result.awards));
    w.u16(static_cast<std::uint16_t>(result.falls));
    w.u16(static_cast<std::uint16_t>(result.coins));
    profile.write(w);
    // The frame count is stored beside the tape's bytes so that decode can check one against the
    // other.
    w.u32(tape.frames());
    w.bytes(tape.bytes());
    track.write(w);
    // Must stay last: it covers what `out` holds at this point, and decode expects it in the final
    // four bytes.
    w.u32(checksum(out));
    return out;
}

// Fills the object as it reads, so after a refusal the fields may be half set; load throws such an
// object away.
std::string ReplayFile::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeadBytes ||
        !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin(),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; })) {
        return "it is not a replay file";
    }
    ByteReader r(bytes);
    for (std::size_t k = 0; k < sizeof kMagic; ++k) r.u8();
    const std::uint16_t format = r.u16();
    // Tested before the checksum and the rest of the layout, so that a file from another build is
    // named as such and not called damaged.
    if (format != kFormat) {
        return "it was recorded by " + std::string(format < kFormat ? "an older" : "a newer") +
               " build (replay format " + std::to_string(format) + "; this build plays format " +
               std::to_string(kFormat) + ")";
    }
    if (bytes.size() < kHeadBytes + kChecksumBytes) return "it is damaged (cut short)";
    // Everything but the checksum: a file of 100 bytes has a body of 96, and the tail reader
    // starts at byte 96.
    const std::size_t body = bytes.size() - kChecksumBytes;
    ByteReader tail(bytes.subspan(body));
    if (checksum(bytes.first(body)) != tail.u32()) {
        return "it is damaged (its checksum does not match)";
    }
    ByteReader in(bytes.first(body));
    // Steps over the magic and format that were checked above; this reader sees the body only, so
    // it cannot take checksum bytes for data.
    for (std::size_t k = 0; k < kHeadBytes; ++k) in.u8();
    start.level = in.u16();
    start.scene = in.u8();
    const std::uint8_t flags = in.u8();
    start.autopilot = (flags & kAutopilotFlag) != 0;
    start.quitAfterRace = (flags & kQuitFlag) != 0;
    start.appSeed = in.u32();
    start.randomState = in.u64();
    result.status = in.u8();
    result.raceTime = in.f32();
    result.timeLeft = in.f32();
    result.meters = in.f32();
    result.place = in.u8();
    result.awards = in.u8();
    result.falls = in.u16();
    result.coins = in.u16();
    // One test serves all the reads above and has to come before the range checks, which would
    // otherwise judge values that were never read.
    if (in.failed()) return "it is damaged (cut short)";
    // A matching checksum only shows that the bytes are as written, not that they make sense. Bits
    // outside the two known flags are refused, so a flags byte of 4 fails.
    if (!LevelNumber::isValid(start.level) || start.scene < kFirstScene ||
        start.scene > kLastScene || (flags & ~(kAutopilotFlag | kQuitFlag)) != 0 ||
        result.status > static_cast<std::uint8_t>(RaceStatus::CountDown) ||
        result.place > kMostRiders) {
        return "it is damaged (its level, flags or result are impossible)";
    }
    std::string why;
    if (!profile.read(in, why)) return "it is damaged (" + why + ")";
    const std::uint32_t frames = in.u32();
    std::vector<std::uint8_t> tapeBytes = in.bytes();
    if (in.failed()) return "it is damaged (its frames are cut)";
    // The tape is checked against its frame count before assign takes it over, so a refused tape
    // never reaches the player.
    if (!InputTape::check(tapeBytes, frames, why)) return "it is damaged (" + why + ")";
    tape.assign(std::move(tapeBytes), frames);
    if (!track.read(in, why)) return "it is damaged (" + why + ")";
    // Bytes left after the track mean that the sections did not line up, even though each of them
    // could be read.
    if (!in.atEnd()) return "it is damaged (it runs on past its end)";
    return "";
}

bool ReplayFile::save(const std::filesystem::path& path, std::string& error) const {
    const std::vector<std::uint8_t> bytes = encode();
    std::filesystem::path temporary = path;
    // The suffix keeps the temporary file in the same folder, so the rename does not have to cross
    // file systems.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, because buffered bytes may fail to reach the disk only at this
        // point and the destructor would hide that.
        out.close();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<ReplayFile> ReplayFile::load(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a folder";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "it cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    // Compared before the buffer is allocated, so an oversized file costs no memory. The limit is
    // 64 << 20, or 67108864 bytes.
    if (size > kLargestFile) {
        error = "it is too large to be a replay";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that became shorter since its size was taken fails here, as read then hits the end
    // early.
    if (!in) {
        error = "it cannot be read";
        return std::nullopt;
    }
    ReplayFile file;
    error = file.decode(bytes);
    if (!error.empty()) return std::nullopt;
    return file;
}

}  // namespace velorun

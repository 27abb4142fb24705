#include "KeyboardMemory.h"

#include "DeviceConstants.h"
#include "KeyDefine.h"
#include "SimulatorConstants.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

namespace {

constexpr std::size_t MAX_RECORD_CHUNKS =
    (MACRO_MAX_PAYLOAD + MACRO_CHUNK_PAYLOAD - 1) / MACRO_CHUNK_PAYLOAD;
constexpr std::size_t MAX_RECORD_SIZE = MAX_RECORD_CHUNKS * KEY_RECORD_SIZE;
constexpr std::uintmax_t MAX_STATE_SIZE = sizeof(STATE_MAGIC) + 4 + LIGHT_AREA_SIZE +
                                          4 * PRESS_COUNTER_COUNT +
                                          KEY_SLOT_COUNT * (4 + MAX_RECORD_SIZE) + 4;

// FNV-1a: enough to tell a damaged state file from a good one.
std::uint32_t Checksum(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 16777619u;
    }
    return hash;
}

// A deterministic, plausible press count for a key of a model.
std::uint32_t SeededCount(int deviceType, int key) {
    auto x = static_cast<std::uint32_t>(deviceType) * 0x9E3779B9u +
             static_cast<std::uint32_t>(key) * 0x85EBCA6Bu;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return SEEDED_COUNT_MIN + x % SEEDED_COUNT_SPAN;
}

class StateWriter {
  public:
    void put(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            Bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void put(const void* bytes, std::size_t count) {
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        Bytes.insert(Bytes.end(), first, first + count);
    }

    std::vector<std::uint8_t> Bytes;
};

class StateReader {
  public:
    explicit StateReader(const std::vector<std::uint8_t>& bytes) : Bytes(bytes) {}

    bool take(std::uint32_t& value) {
        std::uint8_t raw[4];
        if (!take(raw, sizeof raw)) {
            return false;
        }
        value = raw[0] | raw[1] << 8 | raw[2] << 16 | std::uint32_t{raw[3]} << 24;
        return true;
    }
    bool take(void* out, std::size_t count) {
        if (count > Bytes.size() - Position) {
            return false;
        }
        if (count == 0) {
            return true; // an empty record has no bytes (and out may be null)
        }
        std::memcpy(out, Bytes.data() + Position, count);
        Position += count;
        return true;
    }
    std::size_t position() const { return Position; }
    bool atEnd() const { return Position == Bytes.size(); }

  private:
    const std::vector<std::uint8_t>& Bytes;
    std::size_t Position = 0;
};

// Every chunk of a stored record addresses its own slot with the same kind, and there are as
// many chunks as the record's header announces.
bool IsValidRecord(int slot, const StoredRecord& record) {
    if (record.empty()) {
        return true;
    }
    if (record.size() % KEY_RECORD_SIZE != 0 ||
        record.size() / KEY_RECORD_SIZE !=
            static_cast<std::size_t>(RecordChunkCount(record.data()))) {
        return false;
    }
    for (std::size_t offset = 0; offset < record.size(); offset += KEY_RECORD_SIZE) {
        const std::uint8_t* chunk = record.data() + offset;
        if (RecordSlot(chunk) != slot || chunk[4] != record[4]) {
            return false;
        }
    }
    return true;
}

bool ReadRecord(StateReader& reader, int slot, StoredRecord& record) {
    std::uint32_t size = 0;
    if (!reader.take(size) || size > MAX_RECORD_SIZE) {
        return false;
    }
    record.resize(size);
    return reader.take(record.data(), size) && IsValidRecord(slot, record);
}

bool ReadFileBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MAX_STATE_SIZE) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    return in &&
           in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)) &&
           in.gcount() == static_cast<std::streamsize>(size);
}

bool WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    const bool written = out.good();
    out.close();
    return written && !out.fail();
}

} // namespace

KeyboardMemory::KeyboardMemory(int deviceType) {
    Colors.fill(DEFAULT_COLOR_BYTE);
    for (int key = 1; key <= PRESS_COUNTER_COUNT; ++key) {
        Counters[key - 1] = SeededCount(deviceType, key);
    }
}

bool KeyboardMemory::save(const std::filesystem::path& file) const {
    StateWriter writer;
    writer.put(STATE_MAGIC, sizeof STATE_MAGIC);
    writer.put(STATE_FORMAT_VERSION);
    writer.put(Colors.data(), Colors.size());
    for (std::uint32_t count : Counters) {
        writer.put(count);
    }
    for (const StoredRecord& record : Records) {
        writer.put(static_cast<std::uint32_t>(record.size()));
        writer.put(record.data(), record.size());
    }
    writer.put(Checksum(writer.Bytes.data(), writer.Bytes.size()));

    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::error_code error;
    if (WriteFileBytes(temporary, writer.Bytes)) {
        std::filesystem::rename(temporary, file, error);
        if (!error) {
            return true;
        }
    }
    std::filesystem::remove(temporary, error);
    return false;
}

bool KeyboardMemory::load(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(file, bytes)) {
        return false;
    }
    StateReader reader(bytes);
    char magic[sizeof STATE_MAGIC];
    std::uint32_t version = 0;
    if (!reader.take(magic, sizeof magic) || std::memcmp(magic, STATE_MAGIC, sizeof magic) != 0 ||
        !reader.take(version) || version != STATE_FORMAT_VERSION) {
        return false;
    }
    KeyboardMemory loaded(DEFAULT_SIM_MODEL);
    if (!reader.take(loaded.Colors.data(), loaded.Colors.size())) {
        return false;
    }
    for (std::uint32_t& count : loaded.Counters) {
        if (!reader.take(count)) {
            return false;
        }
    }
    for (int slot = 0; slot < KEY_SLOT_COUNT; ++slot) {
        if (!ReadRecord(reader, slot, loaded.Records[slot])) {
            return false;
        }
    }
    const std::uint32_t expected = Checksum(bytes.data(), reader.position());
    std::uint32_t checksum = 0;
    if (!reader.take(checksum) || checksum != expected || !reader.atEnd()) {
        return false;
    }
    *this = std::move(loaded);
    return true;
}

int RecordSlot(const std::uint8_t* body) {
    const int layer = body[2];
    const int key = body[3];
    if (body[1] != CMD_KEY_RECORD || !IsKeySlot(layer, key) || body[4] > KEYDEF_MACRO_TOGGLE) {
        return -1;
    }
    return (layer - KEY_LAYER_FIRST) * KEY_COUNT + key - 1;
}

int RecordChunkCount(const std::uint8_t* body) {
    if (body[4] < KEYDEF_MACRO_LOOP) {
        return 1;
    }
    const int length = body[9] << 8 | body[10];
    return std::max(1, (length + MACRO_CHUNK_PAYLOAD - 1) / MACRO_CHUNK_PAYLOAD);
}

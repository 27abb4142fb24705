/*
 * Converts a macro between its descriptor [2, play mode, Cycles, DelayMode, Delay, Count,
 * steps...] and a run of key-record chunks. Each chunk repeats the full 11-byte header, including
 * the payload length, followed by up to 53 payload bytes. In fixed mode the payload holds one code
 * per step; in per-step mode each step takes four bytes: code, marker, delay high, delay low.
 * fromDescriptor and readPayload size Codes and Delays through setStepCount, and encode,
 * writePayload and readPayload all place payload bytes with PayloadOffset.
 */
#include "MacroKeyDefine.h"

#include "DeviceConstants.h"

#include <algorithm>
#include <cstddef>

namespace {

// Elements 0..5 of a macro descriptor, which come before its steps.
constexpr int MACRO_DESCRIPTOR_HEADER = 6;

int StepSize(int delayMode) {
    return delayMode == MACRO_DELAY_FIXED ? 1 : MACRO_STEP_SIZE_TIMED;
}

// Payload byte p lives in chunk p / 53, behind that chunk's header.
std::size_t PayloadOffset(int p, int chunkSize) {
    const int room = chunkSize - MACRO_HEADER_SIZE;
    // Example: with chunkSize 64, payload byte 60 lies in chunk 1, at offset 64 + 11 + 7 = 82.
    return static_cast<std::size_t>(p / room) * chunkSize + MACRO_HEADER_SIZE + p % room;
}

} // namespace

CMacroKeyDefine::CMacroKeyDefine(int key, int layer, int kind) : CKeyDefine(key, layer, kind) {}

std::unique_ptr<CMacroKeyDefine>
CMacroKeyDefine::fromDescriptor(int layer, int key, const int* descriptor, int length) {
    if (length < MACRO_DESCRIPTOR_HEADER) {
        return nullptr;
    }
    const int playMode = descriptor[1];
    const int delayMode = descriptor[3];
    const int count = descriptor[5];
    // The count limit keeps the payload within its 16-bit length: at most 65535 fixed steps or
    // 16383 timed ones.
    if (playMode < MACRO_PLAY_LOOP || playMode > MACRO_PLAY_TOGGLE || count < 0 ||
        count > MACRO_MAX_PAYLOAD / StepSize(delayMode) ||
        length < MACRO_DESCRIPTOR_HEADER + stepElements(delayMode, count)) {
        return nullptr;
    }
    auto record = std::make_unique<CMacroKeyDefine>(key, layer, KEYDEF_MACRO_LOOP + playMode);
    record->Cycles = descriptor[2];
    record->DelayMode = delayMode;
    record->Delay = descriptor[4];
    record->setStepCount(count);
    const int* steps = descriptor + MACRO_DESCRIPTOR_HEADER;
    if (delayMode == MACRO_DELAY_FIXED) {
        std::copy_n(steps, count, record->Codes.begin());
    } else if (delayMode == MACRO_DELAY_PER_STEP) {
        // The last step's delay may be left out; it is then 0.
        for (int i = 0; i < count; ++i) {
            record->Codes[i] = steps[2 * i];
            // Example: three timed steps need 6 + 5 = 11 ints. With length 11 the last step's
            // delay is 0; with length 12 it is read from element 11.
            const bool hasDelay = MACRO_DESCRIPTOR_HEADER + 2 * i + 1 < length;
            record->Delays[i] = hasDelay ? steps[2 * i + 1] : 0;
        }
    }
    return record;
}

void CMacroKeyDefine::setStepCount(int n) {
    // A negative count becomes zero. Delays is refilled with zeros, so any step whose delay is not
    // set afterwards keeps 0.
    Count = std::max(n, 0);
    Codes.assign(Count, 0);
    Delays.assign(Count, 0);
}

int CMacroKeyDefine::payloadLength() const {
    return Count * StepSize(DelayMode);
}

int CMacroKeyDefine::stepElements(int delayMode, int count) {
    if (delayMode == MACRO_DELAY_FIXED) {
        return count;
    }
    if (delayMode == MACRO_DELAY_PER_STEP && count > 0) {
        // A per-step descriptor interleaves code and delay but drops the last delay, so three
        // steps take 5 ints.
        return 2 * count - 1;
    }
    return 0;
}

bool CMacroKeyDefine::encode(std::uint8_t* out, int chunkSize, int* size, int*) const {
    const int room = chunkSize - MACRO_HEADER_SIZE;
    const int length = payloadLength();
    if (room <= 0 || length > MACRO_MAX_PAYLOAD) {
        return false;
    }
    // Example: 20 timed steps make 80 payload bytes, which need 2 chunks and a 128-byte block. An
    // empty payload needs no chunk at all.
    const int chunks = (length + room - 1) / room;
    if (!out) {
        *size = chunks * chunkSize;
        return false;
    }
    if (*size < chunks * chunkSize) {
        return false;
    }
    // Only the headers and payload bytes are written. Bytes after the payload in the last chunk
    // stay as the caller zeroed them.
    writeChunkHeaders(out, chunkSize, chunks, length);
    writePayload(out, chunkSize);
    return true;
}

void CMacroKeyDefine::writeChunkHeaders(std::uint8_t* out, int chunkSize, int chunks,
                                        int length) const {
    for (int chunk = 0; chunk < chunks; ++chunk) {
        std::uint8_t* body = out + static_cast<std::size_t>(chunk) * chunkSize;
        writeHeader(body);
        body[5] = static_cast<std::uint8_t>(Cycles);
        body[6] = static_cast<std::uint8_t>(DelayMode);
        body[7] = static_cast<std::uint8_t>(Delay >> 8);
        body[8] = static_cast<std::uint8_t>(Delay);
        body[9] = static_cast<std::uint8_t>(length >> 8);
        body[10] = static_cast<std::uint8_t>(length);
    }
}

void CMacroKeyDefine::writePayload(std::uint8_t* out, int chunkSize) const {
    auto put = [&](int p, int value) {
        out[PayloadOffset(p, chunkSize)] = static_cast<std::uint8_t>(value);
    };
    for (int i = 0; i < Count; ++i) {
        if (DelayMode == MACRO_DELAY_FIXED) {
            put(i, Codes[i]);
            continue;
        }
        put(4 * i, Codes[i]);
        put(4 * i + 1, MACRO_DELAY_MARKER);
        put(4 * i + 2, Delays[i] >> 8);
        put(4 * i + 3, Delays[i]);
    }
}

bool CMacroKeyDefine::decode(const std::uint8_t* in, int chunkSize, int totalSize) {
    const int room = chunkSize - MACRO_HEADER_SIZE;
    if (room <= 0 || totalSize < chunkSize) {
        return false;
    }
    const int delayMode = in[6];
    const int length = in[9] << 8 | in[10];
    // The steps must lie in the chunks received, and must fit a 16-bit payload when they
    // go back out.
    const int steps = delayMode == MACRO_DELAY_FIXED ? length : (length - 1) / 4 + 1;
    // Example: 128 bytes received in 64-byte chunks hold at most 2 * 53 = 106 payload bytes, so a
    // larger length is refused.
    if (length > totalSize / chunkSize * room || steps > MACRO_MAX_PAYLOAD / StepSize(delayMode)) {
        return false;
    }
    Cycles = in[5];
    DelayMode = delayMode;
    Delay = in[7] << 8 | in[8];
    readPayload(in, chunkSize, length);
    return true;
}

void CMacroKeyDefine::readPayload(const std::uint8_t* in, int chunkSize, int length) {
    auto get = [&](int p) { return int{in[PayloadOffset(p, chunkSize)]}; };
    if (DelayMode == MACRO_DELAY_FIXED) {
        // In fixed mode each payload byte is one step, so the step count equals the payload
        // length.
        setStepCount(length);
        for (int i = 0; i < Count; ++i) {
            Codes[i] = get(i);
        }
        return;
    }
    // A payload whose last step lacks its marker or delay still gives that step, and the
    // last step's delay is never taken from the keyboard.
    setStepCount((length - 1) / 4 + 1);
    for (int i = 0; i < Count; ++i) {
        Codes[i] = get(4 * i);
        if (i + 1 < Count) {
            Delays[i] = get(4 * i + 2) << 8 | get(4 * i + 3);
        }
    }
}

int CMacroKeyDefine::descriptorLength() const {
    return MACRO_DESCRIPTOR_HEADER + stepElements(DelayMode, Count);
}

void CMacroKeyDefine::describe(int* out) const {
    out[0] = KEYDEF_MACRO_LOOP;
    // Subtracting KEYDEF_MACRO_LOOP gives back the play mode 0..2 that fromDescriptor added to it.
    out[1] = Kind - KEYDEF_MACRO_LOOP;
    out[2] = Cycles;
    out[3] = DelayMode;
    out[4] = Delay;
    out[5] = Count;
    int* steps = out + MACRO_DESCRIPTOR_HEADER;
    if (DelayMode == MACRO_DELAY_FIXED) {
        std::copy(Codes.begin(), Codes.end(), steps);
    } else if (DelayMode == MACRO_DELAY_PER_STEP) {
        // The last step's delay is not carried: the keyboard does not keep it.
        for (int i = 0; i < Count; ++i) {
            steps[2 * i] = Codes[i];
            if (i + 1 < Count) {
                steps[2 * i + 1] = Delays[i];
            }
        }
    }
}

// The keyboard object: the device-side image of the keyboard (174 key records, 261 colour
// bytes, 87 press counters) and the report exchanges that move it to and from the keyboard.
#pragma once

#include "KeyDefine.h"
#include "KeyboardDefine.h"
#include "KeyboardUtil.h"
#include "ReportIo.h"
#include "ZelvoHWI.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CVorn : public CKeyboardDefine {
  public:
    explicit CVorn(CVornUtil* util); // util is borrowed
    CVorn(const CVorn&) = delete;
    CVorn& operator=(const CVorn&) = delete;

    const wchar_t* getProductID() const override;
    const wchar_t* getVendorID() const override;

    // Sends all 174 slots; progress after each slot when notify is given.
    bool writeKeyConfiguration(HWND notify);
    // Takes the records the keyboard sends until its end mark; progress per record.
    bool readKeyDefinitions(HWND notify);
    // Stores the low byte of each of the 261 elements and sends the colours; false when a
    // report could not be sent.
    bool writeKeyLight(const int* lightArea);
    bool readKeyLight();
    bool readPressCounter();

    // The record in a slot (0..173), null when it is empty.
    const CKeyDefine* keyRecord(int slot) const;
    // Puts record into its own slot, replacing what was there.
    void storeKeyRecord(std::unique_ptr<CKeyDefine> record);
    void clearKeySlots();
    void copyLightArea(int* out) const;
    void copyPressCounters(int* out) const;

    CVornUtil* Util;
    std::array<std::unique_ptr<CKeyDefine>, KEY_SLOT_COUNT> KeySlots;
    std::uint8_t LightArea[LIGHT_AREA_SIZE] = {};
    std::int32_t PressCounters[PRESS_COUNTER_COUNT] = {};
    // The time that bounds each reading exchange; tests put a clock of their own.
    ExchangeClock Clock = std::chrono::steady_clock::now;

  private:
    bool writeKeySlot(int slot);
    bool writeEmptySlot(int slot);
    // Takes one received record whose first report is first, reading a macro's further
    // chunks within budget; false on a failed read.
    bool receiveKeyRecord(const std::uint8_t* first, HWND notify, ReplyBudget& budget);
    // Requests a colour or counter read and hands the bytes of the chunks that answer it, in
    // order, to storeByte until the keyboard's end mark.
    bool readDataChunks(std::uint8_t request, std::uint8_t chunkCommand, int capacity,
                        const std::function<void(int, std::uint8_t)>& storeByte);
    // Empties the slot at Layer 1..2, Key 1..87; nothing for an address of no slot.
    void clearKeySlot(int layer, int key);
    void setPressCounterByte(int index, std::uint8_t value);
};

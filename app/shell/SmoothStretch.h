// SmoothStretch: a picture enlarged smoothly, each target pixel mixed linearly from the four
// source pixels where it starts. A target pixel depends only on its position and those
// source pixels, so any area of the target can be computed on its own and comes out exactly
// as within the whole stretch, at any ratio.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class SmoothStretch {
  public:
    SmoothStretch() = default;
    // A stretch of a width x height picture to targetWidth x targetHeight. It is made for
    // enlarging: a side made smaller is sampled, not averaged.
    SmoothStretch(int width, int height, int targetWidth, int targetHeight);

    // The target pixels of area (as far as it lies inside the target) computed from source;
    // both pictures are rows of 32-bit pixels, source width x height, target targetWidth x
    // targetHeight.
    void Stretch(const std::uint32_t* source, std::uint32_t* target, const RECT& area);
    // The target pixels that read any source pixel of the area.
    RECT TargetReading(const RECT& sourceArea) const;

  private:
    // The two source pixels a target pixel mixes along one side, and the share of the
    // second in 256ths.
    struct Tap {
        int First;
        int Second;
        std::uint16_t Weight;
    };
    static std::vector<Tap> TapsOf(int source, int target);
    // The target pixels [first, last) along one side whose taps touch [from, to).
    static void Reading(const std::vector<Tap>& taps, int from, int to, LONG& first, LONG& last);
    // A source row mixed across the target columns [left, right), four channels of 16 bits
    // per pixel (the mix times 256).
    void MixRow(const std::uint32_t* row, LONG left, LONG right, std::vector<std::uint16_t>& out);

    int Width = 0;
    int TargetWidth = 0;
    std::vector<Tap> Columns;
    std::vector<Tap> Rows;
    // The two source rows last mixed across the area, kept for the next target row that
    // reads them.
    struct MixedRow {
        int Row = -1;
        std::vector<std::uint16_t> Values;
    };
    MixedRow Upper;
    MixedRow Lower;
};

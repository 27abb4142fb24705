#include "SmoothStretch.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr int CHANNELS = 4;                       // bytes of a pixel, all mixed alike
constexpr unsigned WHOLE = 256;                   // a weight of the whole pixel
constexpr unsigned WHOLE_SQUARED = WHOLE * WHOLE; // both mixes' weights together

} // namespace

SmoothStretch::SmoothStretch(int width, int height, int targetWidth, int targetHeight)
    : Width(width), TargetWidth(targetWidth), Columns(TapsOf(width, targetWidth)),
      Rows(TapsOf(height, targetHeight)) {}

// Target pixel i starts at i * source / target in source pixels, taken in 256ths; it mixes the
// source pixel there with the next one by how far past the first it starts. Past the last
// source pixel it takes that pixel alone. (This places the picture as the system's halftone
// stretch did, so the windows look as they did.)
std::vector<SmoothStretch::Tap> SmoothStretch::TapsOf(int source, int target) {
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(target, 0)));
    for (int i = 0; i < target; ++i) {
        const long long start = static_cast<long long>(i) * source * WHOLE / target;
        const int first = static_cast<int>(start / WHOLE);
        taps[static_cast<std::size_t>(i)] =
            first >= source - 1 ? Tap{source - 1, source - 1, 0}
                                : Tap{first, first + 1, static_cast<std::uint16_t>(start % WHOLE)};
    }
    return taps;
}

void SmoothStretch::Reading(const std::vector<Tap>& taps, int from, int to, LONG& first,
                            LONG& last) {
    // Both taps grow with the target pixel, so the readers form one run.
    const auto begin = std::partition_point(taps.begin(), taps.end(),
                                            [from](const Tap& tap) { return tap.Second < from; });
    const auto end =
        std::partition_point(begin, taps.end(), [to](const Tap& tap) { return tap.First < to; });
    first = static_cast<LONG>(begin - taps.begin());
    last = static_cast<LONG>(end - taps.begin());
}

RECT SmoothStretch::TargetReading(const RECT& sourceArea) const {
    RECT target{};
    Reading(Columns, sourceArea.left, sourceArea.right, target.left, target.right);
    Reading(Rows, sourceArea.top, sourceArea.bottom, target.top, target.bottom);
    return target;
}

void SmoothStretch::MixRow(const std::uint32_t* row, LONG left, LONG right,
                           std::vector<std::uint16_t>& out) {
    out.resize(static_cast<std::size_t>(right - left) * CHANNELS);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(row);
    std::uint16_t* mixed = out.data();
    for (LONG x = left; x < right; ++x, mixed += CHANNELS) {
        const Tap& tap = Columns[static_cast<std::size_t>(x)];
        const std::uint8_t* first = bytes + static_cast<std::size_t>(tap.First) * CHANNELS;
        const std::uint8_t* second = bytes + static_cast<std::size_t>(tap.Second) * CHANNELS;
        const unsigned weight = tap.Weight;
        for (int c = 0; c < CHANNELS; ++c) {
            mixed[c] = static_cast<std::uint16_t>(first[c] * (WHOLE - weight) + second[c] * weight);
        }
    }
}

void SmoothStretch::Stretch(const std::uint32_t* source, std::uint32_t* target,
                            const RECT& wanted) {
    const RECT area{std::max(wanted.left, 0L), std::max(wanted.top, 0L),
                    std::min(wanted.right, static_cast<LONG>(Columns.size())),
                    std::min(wanted.bottom, static_cast<LONG>(Rows.size()))};
    if (area.left >= area.right || area.top >= area.bottom) {
        return;
    }
    Upper.Row = Lower.Row = -1;
    const std::size_t count = static_cast<std::size_t>(area.right - area.left) * CHANNELS;
    for (LONG y = area.top; y < area.bottom; ++y) {
        const Tap& tap = Rows[static_cast<std::size_t>(y)];
        // The rows only move down: the lower row of one target row is often the next's upper.
        if (Lower.Row == tap.First) {
            std::swap(Upper, Lower);
        }
        if (Upper.Row != tap.First) {
            MixRow(source + static_cast<std::size_t>(tap.First) * Width, area.left, area.right,
                   Upper.Values);
            Upper.Row = tap.First;
        }
        if (Lower.Row != tap.Second && tap.Second != tap.First) {
            MixRow(source + static_cast<std::size_t>(tap.Second) * Width, area.left, area.right,
                   Lower.Values);
            Lower.Row = tap.Second;
        }
        const std::uint16_t* upper = Upper.Values.data();
        const std::uint16_t* lower = tap.Second != tap.First ? Lower.Values.data() : upper;
        const unsigned weight = tap.Weight;
        const unsigned upperWeight = WHOLE - weight;
        auto* out = reinterpret_cast<std::uint8_t*>(
            target + static_cast<std::size_t>(y) * TargetWidth + area.left);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = static_cast<std::uint8_t>(
                (upper[i] * upperWeight + lower[i] * weight + WHOLE_SQUARED / 2) / WHOLE_SQUARED);
        }
    }
}

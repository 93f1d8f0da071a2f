#pragma once

#include <algorithm>

// IMA (DVI) ADPCM, four bits a sample: the step sizes, how a code moves the step index, and
// the encoder of one channel. Header-only, so that the demo-disc writer, which links no
// layer of the program, encodes its sounds with the same tables the player decodes them by.
namespace vxp::ima {

inline constexpr int StepSize[89]
    = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
       25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
       88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
       307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
       1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
       3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
       12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
inline constexpr int IndexAdjust[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
inline constexpr int MaxIndex = 88;

// One channel's encoder. A block starts with `predicted` set to its first sample, which
// the block header carries as it stands together with `index`.
struct Encoder
{
    int predicted = 0;
    int index = 0;

    // The four-bit code of the next sample; `predicted` becomes what a decoder gives back.
    int encode(int sample)
    {
        int step = StepSize[index];
        int diff = sample - predicted;
        int nibble = 0;
        if (diff < 0) {
            nibble = 8;
            diff = -diff;
        }
        int change = step >> 3;
        if (diff >= step) {
            nibble |= 4;
            diff -= step;
            change += step;
        }
        step >>= 1;
        if (diff >= step) {
            nibble |= 2;
            diff -= step;
            change += step;
        }
        step >>= 1;
        if (diff >= step) {
            nibble |= 1;
            change += step;
        }
        predicted
            = std::clamp((nibble & 8) ? predicted - change : predicted + change, -32768, 32767);
        index = std::clamp(index + IndexAdjust[nibble], 0, MaxIndex);
        return nibble;
    }
};

} // namespace vxp::ima

// Colour indexes (0 BYBLOCK .. 256 BYLAYER): their RGB, their Korean names and the nearest
// index of an RGB colour.
#pragma once

#include <cstdint>
#include <string>

// r, g, b from 0 to 1.
void AciToRgb(int index, double& r, double& g, double& b);
// A COLORREF (0x00BBGGRR), each channel x 255 truncated.
std::uint32_t AciToColorref(int index);
// "빨간색" ... for 1 to 7, "ByLayer" for 256, 0 "ByBlock" with the flag else "검정색"; others
// their number.
std::string GetAciColorName(int index, bool byBlock);
// The nearest index from 1 to 254 (a grey only among 250 to 255; 7 for white).
int NearestColorIndex(std::uint32_t colorref);
int NearestColorIndexRgb(double r, double g, double b);

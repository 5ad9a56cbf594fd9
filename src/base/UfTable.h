#pragma once

#include <QString>

#include <array>

namespace kovrex {

// The 27 states with their IBGE codes, in the order of the AtivarSAT page's list.
struct Uf
{
    const char *abbreviation;
    int ibgeCode;
};

inline constexpr std::array<Uf, 27> kUfTable{{
    {"AC", 12}, {"AL", 27}, {"AM", 13}, {"AP", 16}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
    {"MA", 21}, {"MG", 31}, {"MS", 50}, {"MT", 51}, {"PA", 15}, {"PB", 25}, {"PE", 26}, {"PI", 22}, {"PR", 41},
    {"RJ", 33}, {"RN", 24}, {"RO", 11}, {"RR", 14}, {"RS", 43}, {"SC", 42}, {"SE", 28}, {"SP", 35}, {"TO", 17},
}};

// The item selected at start: "SP".
inline constexpr int kDefaultUfIndex = 25;

} // namespace kovrex

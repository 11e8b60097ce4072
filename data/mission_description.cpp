/*
 * Looks up the wording of a career level's two bonus missions in a table fixed at compile time.
 * Both getters take the same path: the index goes through one shared range check, then picks a
 * row, and the getter copies its own column into a new string. There is no state to set up and no
 * order of calls to keep, so the getters can be used at any time after start-up. The amounts
 * inside the texts, such as seconds or dollars, are plain wording here, and nothing in this code
 * reads them back as numbers.
 */
#include "data/mission_description.hpp"

#include <string_view>

namespace vantorel {
namespace {

// One table row, holding the texts of a single career level. The views point at string literals,
// which live as long as the program, so the table can be constexpr and owns no memory. A view of a
// temporary string would dangle, so new rows need literals too. The order of the two fields
// decides which getter returns which text.
struct MissionRow {
    std::string_view first;
    std::string_view second;
};

// Sizes the table and sets the upper bound of the range check, so the two stay in step. The row
// position is the career index; the trailing numbers are only a reading aid. A row too many fails
// to compile, but a row too few compiles and leaves empty texts at the end. A row put in the
// middle moves every later level on by one. Wording differs between rows for like goals, as in
// rows 4 and 12 for nitros, so the texts make poor keys for comparison.
constexpr int NUMBER_LEVEL = 124;

// The texts as the game shows them, slips included.
constexpr MissionRow MISSIONS[NUMBER_LEVEL] = {
    {"Go through shortcuts", "Fly for 2 seconds"}, // 0
    {"Fly for 1.2 seconds", "Hit 2 obstacles"}, // 1
    {"Drift for 3 seconds", "Get 250 dollars"}, // 2
    {"Go through shortcuts", "Fly for 3 seconds"}, // 3
    {"Use nitros for 25 seconds", "Fly for 1.5 seconds"}, // 4
    {"Get 250 dollars", "Get 3 nitros"}, // 5
    {"Fly for 2 seconds", "Drift for 5 seconds"}, // 6
    {"Go through shortcuts", "Hit 3 obstacles"}, // 7
    {"Fly for 2 seconds", "Get 250 dollars"}, // 8
    {"Hit 2 obstacles", "Get 3 nitros"}, // 9
    {"Get 3 nitros", "Don't get caught by police"}, // 10
    {"Fly for 2 seconds", "Hit 3 obstacles"}, // 11
    {"Drift for 8 seconds", "Use nitros 30 seconds"}, // 12
    {"Drift for 7 seconds", "Get 3 nitros"}, // 13
    {"Go through shortcutss", "Hit 2 obstacles"}, // 14
    {"Don't go though shortcuts", "Fly for 5 seconds"}, // 15
    {"Get 300 dollars", "Go through shortcuts"}, // 16
    {"Fly for 2 seconds", "Reach 200 km/h"}, // 17
    {"Hit 3 obstacles", "Go through shortcuts"}, // 18
    {"Fly for 3 seconds", "Don't use nitros"}, // 19
    {"Get 4 nitros", "Reach 220 km/h"}, // 20
    {"Fly for 4 seconds", "Drift for 8 seconds"}, // 21
    {"Fly for 3 seconds", "Go through shortcuts"}, // 22
    {"Reach 280 km/h", "Fly for 2 seconds"}, // 23
    {"Don't get caught by police", "Go through shortcuts"}, // 24
    {"Go through shortcuts", "Get 4 nitros"}, // 25
    {"Get 6 nitros", "Hit 4 obstacles"}, // 26
    {"Go through shortcuts", "Get 3 nitros"}, // 27
    {"reach 280 km/h", "Drift for 10 seconds"}, // 28
    {"Drift for 15 seconds", "Get 4 nitros"}, // 29
    {"Get 450 dollars", "Get 3 nitros"}, // 30
    {"Don't get caught by police", "Go through shortcuts"}, // 31
    {"Don't use nitros", "Get 500 dollars"}, // 32
    {"Reach 250 km/h", "Don't use nitros"}, // 33
    {"Hit 3 obstacles", "Get 5 nitros"}, // 34
    {"Hit 4 obstacles", "Get 5 nitros"}, // 35
    {"Fly for 5 seconds", "Go through shortcuts"}, // 36
    {"Get 7 nitros", "Hit 4 obstacles"}, // 37
    {"Use nitros for 35 seconds", "Hit 3 obstacles"}, // 38
    {"Go through shortcuts", "Get 4 nitros"}, // 39
    {"Fly for 2 seconds", "Reach 280 km/h"}, // 40
    {"Go through shortcuts", "Get 4 nitros"}, // 41
    {"Hit 5 obstacles", "Drift for 10 seconds"}, // 42
    {"Don't get caught by police", "Reach 300 km/h"}, // 43
    {"Get 6 nitros", "Go through shortcuts"}, // 44
    {"Hit 3 obstacles", "Get 6 nitros"}, // 45
    {"Go through shortcuts", "Hit 5 obstacles"}, // 46
    {"Fly for 5 seconds", "Drift for 15 seconds"}, // 47
    {"Don't get caught by police", "Go through shortcuts"}, // 48
    {"Use nitros for 35 seconds", "Reach 300 km/h"}, // 49
    {"Go through shortcuts", "Get 6 nitros"}, // 50
    {"Fly for 5 seconds", "Reach 280 km/h"}, // 51
    {"Reach 320 km/h", "Get 6 nitros"}, // 52
    {"Drift for 15 seconds", "Go through shortcuts"}, // 53
    {"Reach 340 km/h", "Hit 6 obstacles"}, // 54
    {"Go through shortcuts", "Get 7 nitros"}, // 55
    {"Don't use nitros", "Reach 350 km/h"}, // 56
    {"Use nitros for 35 seconds", "Get 500 dollars"}, // 57
    {"Hit 7 obstacles", "Drift for 17 seconds"}, // 58
    {"Don't get caught by police", "Go through shortcuts"}, // 59
    {"Get 6 nitros", "Don't use nitros"}, // 60
    {"Get 7 nitros", "Reach 350 km/h"}, // 61
    {"Go through shortcuts", "Get 500 dollars"}, // 62
    {"Don't use nitros", "Drift for 18 seconds"}, // 63
    {"Don't get caught by police", "Go through shortcuts"}, // 64
    {"Hit 7 obstacles", "Reach 360 km/h"}, // 65
    {"Go through shortcuts", "Don't get caught by police"}, // 66
    {"Use nitros 37 seconds", "Hit 3 obstacles"}, // 67
    {"Fly for 5 seconds", "Reach 380 km/h"}, // 68
    {"Get 8 nitros", "Go through shortcuts"}, // 69
    {"Drift for 20 seconds", "Reach 380 km/h"}, // 70
    {"Hit 8 obstacles", "Fly for 4 seconds"}, // 71
    {"Don't get caught by police", "Go through shortcuts"}, // 72
    {"Hit 7 obstacles", "Fly for 3 seconds"}, // 73
    {"Drift for 8 seconds", "Reach 400 km/h"}, // 74
    {"Use nitros 38 seconds", "Get 8 nitros"}, // 75
    {"Get 8 nitros", "Reach 400 km/h"}, // 76
    {"Drift for 15 seconds", "Reach 420 km/h"}, // 77
    {"Get 8 nitros", "Go through shortcuts"}, // 78
    {"Go through shortcuts", "Get 550 dollars"}, // 79
    {"Reach 420 km/h", "Go through shortcuts"}, // 80
    {"Don't get caught by police", "Don't use nitros"}, // 81
    {"Don't use nitros", "Drift for 18 seconds"}, // 82
    {"Reach 430 km/h", "Hit 10 obstacles"}, // 83
    {"Get 600 dollars", "Don't get caught by police"}, // 84
    {"Go through shortcuts", "Hit 8 obstacles"}, // 85
    {"Use nitros 40 seconds", "Go through shortcuts"}, // 86
    {"Get 8 nitros", "Don' get caught by police"}, // 87
    {"Go through shortcuts", "Don't use nitros"}, // 88
    {"Reach 420 km/h", "Get 7 nitros"}, // 89
    {"Drift for 20 seconds", "Go through shortcuts"}, // 90
    {"Hit 10 obstacles", "Reach 420 km/h"}, // 91
    {"Don't use nitros", "Drift for 20 seconds"}, // 92
    {"Hit 10 obstacles", "Get 650 dollars"}, // 93
    {"Get 8 nitros", "Go through shortcuts"}, // 94
    {"Don't get caught by police", "Reach 420 km/h"}, // 95
    {"Go through shortcuts", "Reach 400 km/h"}, // 96
    {"Hit 12 obstacles", "Get 800 dollars"}, // 97
    {"Get 6 nitros", "Go through shortcuts"}, // 98
    {"Get 4 nitros", "Reach 450 km/h"}, // 99
    {"Reach 440 km/h", "Get 700 dollars"}, // 100
    {"Use nitros 20 seconds", "Go through shortcuts"}, // 101
    {"Don't get caught by police", "Hit 9 obstacles"}, // 102
    {"Go through shortcuts", "Reach 440 km/h"}, // 103
    {"Get 8 nitros", "Get 800 dollars"}, // 104
    {"Drift for 20 seconds", "Don't use nitros"}, // 105
    {"Go through shortcuts", "Reach 440 km/h"}, // 106
    {"Get 8 nitros", "Get 750 dollars"}, // 107
    {"Reach 450 km/h", "Hit 10 obstacles"}, // 108
    {"Use nitros 35 seconds", "Go through shortcuts"}, // 109
    {"Drift for 20 seconds", "Reach 440 km/h"}, // 110
    {"Don't get caught by police", "Go through shortcuts"}, // 111
    {"Reach 450 km/h", "Don't go through shortcuts"}, // 112
    {"Don't get caught by police", "Get 6 nitros"}, // 113
    {"Drift for 20 seconds", "Go through shortcuts"}, // 114
    {"Go through shortcuts", "Get 700 dollars"}, // 115
    {"Fly for 2 seconds", "Reach 380 km/h"}, // 116
    {"Get 10 nitros", "Reach 450 km/h"}, // 117
    {"Don't get caught by police", "Go through shortcuts"}, // 118
    {"Get 7 nitros", "Go through shortcuts"}, // 119
    {"Reach 460 km/h", "Don't get caught by police"}, // 120
    {"Go through shortcuts", "Get 7 nitros"}, // 121
    {"Don't get caught by police", "Use nitros 40 seconds"}, // 122
    {"Get 6 nitros", "Go through shortcuts"}, // 123
};

// Guards the array access in both getters, because indexing a plain array outside its bounds is
// undefined behaviour. Indexes 0 and 123 pass, while -1 and 124 fail. Both halves of the test are
// needed, since level is signed and a negative value would pass the upper check.
bool isLevel(int level) { return level >= 0 && level < NUMBER_LEVEL; }

} // namespace

// Reads the first column. Level 4 passes the check and gives "Use nitros for 25 seconds"; level
// 124 fails it, and the table is not touched. The caller gets its own copy, so changing the
// returned string leaves the table as it was.
std::string MissionDescription::getFirstMission(int level) {
    return isLevel(level) ? std::string(MISSIONS[level].first) : std::string();
}

// Reads the second column by the same steps, so level 4 gives "Fly for 1.5 seconds". Since both
// getters share the range check, a level has either both texts or neither.
std::string MissionDescription::getSecondMission(int level) {
    return isLevel(level) ? std::string(MISSIONS[level].second) : std::string();
}

} // namespace vantorel

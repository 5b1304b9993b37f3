#pragma once
// What a judged hit is worth. Conductor::judgeNote names the judgement from the timing distance;
// this table says what each name gives: the points, the accuracy the hit adds to the rating, and
// the per-song counter it moves. (The health a hit gives belongs to its note, not its judgement.)

#include <string>

struct Judgement {
    std::string name;
    int points;
    double accuracy;
    int* counter;

    // The row of "sick", "good", "bad" or "shit"; any other name counts as "shit".
    static const Judgement& of(const std::string& name);
};

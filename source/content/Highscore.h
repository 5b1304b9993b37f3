#pragma once
// Best scores and ratings per song and difficulty and best totals per story week, kept in the main
// save store. Every change is written and flushed at once.

#include <map>
#include <string>

class Highscore {
public:
    static std::map<std::string, int> songScores;
    static std::map<std::string, double> songRating;
    static std::map<std::string, int> weekScores;

    // Song (or week) name as a song path plus the difficulty's chart suffix.
    static std::string formatSong(const std::string& song, int diff);

    static void saveScore(const std::string& song, int score = 0, int diff = 0, double rating = -1);
    static void saveWeekScore(const std::string& week, int score = 0, int diff = 0);
    // The getters store a key not seen yet as 0 (and flush), as showing a song in a menu does.
    static int getScore(const std::string& song, int diff);
    static double getRating(const std::string& song, int diff);
    static int getWeekScore(const std::string& week, int diff);
    static void resetSong(const std::string& song, int diff = 0);
    static void resetWeek(const std::string& week, int diff = 0);
    // Replaces each map by the save store's value of its key when there is one.
    static void load();
    static double floorDecimal(double value, int decimals);

    static void setScore(const std::string& key, int score);
    static void setWeekScore(const std::string& key, int score);
    static void setRating(const std::string& key, double rating);
};

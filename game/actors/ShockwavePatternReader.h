#pragma once
// ShockwavePatternReader: reads the text of one Rozoze shockwave pattern step
// by step, for the skill's wave routine (RozozeShockwaveSkill.h), which does
// the sending and the waiting.
//
// Text: blanks are ignored; steps are cut at ","; a step is a side letter and
// the seconds to wait before the next step. "L" sends the wave from the far
// left, any other first character from the far right. The seconds are what
// is left once every leading and trailing "L" and "R" is trimmed, read with
// "." as decimal point whatever the locale: "R2" waits 2 s, "X2" is sent from
// the right but "X2" is no number.
//
// A step that cannot be carried out (empty, nothing sent, unreadable number)
// logs "Syntax error in Rozoze shockwave pattern #" and the pattern's 1-based
// position, once, and gives no wait. A step that failed only at its number
// has sent its wave.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvex {

class ShockwavePatternReader {
public:
    enum class Side { Left, Right };

    // `number`: the pattern's 1-based position in the skill's list, for the log.
    ShockwavePatternReader(std::string_view pattern, int number);

    bool Done() const { return next_ >= steps_.size(); }
    // Carries out the next step: `send` sends the wave of a side and answers
    // whether one was sent. The seconds to wait (0 or less, or not a number:
    // go on at once), or none when the step failed (and was logged).
    std::optional<float> Next(const std::function<bool(Side)>& send);

    // helpers ---------------------------------------------------------------
    // The pattern without blanks, cut at ",". Never empty: "" is one empty step.
    static std::vector<std::string> Steps(std::string_view pattern);
    // None for an empty step.
    static std::optional<Side> SideOf(std::string_view step);
    // None when what is left after trimming "L" and "R" is no number.
    static std::optional<float> SecondsOf(std::string_view step);
    static std::string ErrorLine(int number);

private:
    std::vector<std::string> steps_;
    size_t next_ = 0;
    int number_;
};

}  // namespace morvex

/*
 * Builds the coded error texts, pads progress lines with dot pairs before " done" or " fail", and
 * defines the captions and the comment headers of the text tables. The headers are put together by
 * JoinLines when the program's statics are set up, so each is ready before any table is written.
 * LogDone and LogFail read the log's last line, mark it with MarkLine and write it back through
 * ProgressLog.
 */
#include "common/SK_VastrelSupport.h"

#include <initializer_list>

namespace vastrel {

namespace {

// CR LF goes only between lines, so the result has no line end after the last line, and an empty
// list gives an empty string.
std::string JoinLines(std::initializer_list<const char*> lines) {
    std::string out;
    bool first = true;
    for (const char* line : lines) {
        if (!first) out += "\r\n";
        out += line;
        first = false;
    }
    return out;
}

// " fail" ends in 'l', so a line already marked failed is not marked a second time. The loop adds
// one " ." pair for each length from the line's own up to 48, so 49 - size pairs in all. For
// example, "Setting bounds and grid" (23 characters) gets 26 pairs. A line of 49 characters or
// more gets only the word.
std::string MarkLine(const std::string& line, const char* word) {
    if (line.empty() || line.back() == 'l') return line;
    std::string out = line;
    for (std::size_t n = line.size(); n < 49; ++n) out += " .";
    return out + word;
}

} // namespace

std::string MajorErrorText(int code, int number) {
    switch (code) {
    case 1:
        return "File you are opening is not Lightwave 6.5 or compatible.";
    case 2:
        return std::to_string(number) + "-sided polygon encountered, while only 3-sided polys accepted.";
    case 3:
        // The caller passes the excess as a negative number, so -12 reads "by 12". The value is
        // widened to long long before it is negated, so the lowest int still negates correctly.
        return "Number of bytes readen exceeds file size by " + std::to_string(-static_cast<long long>(number)) +
               ". No idea why :)";
    case 4:
        return "Both Skarvel and Vastrel can`t handle more than 256 surfaces. While you have " +
               std::to_string(number) + " of them.";
    case 5:
        return "Can`t split map to parts - More than 5`000 polys in one Block. Please contact me";
    case 10:
        return "File has wrong structure. Error at row " + std::to_string(number) + ".";
    case 20:
        return "File contains no closed curves. Use Ctrl+P to make closed curve in LW.";
    default:
        return std::string();
    }
}

// The words start with a space, so they stand apart from the last dot pair.
std::string MarkLineDone(const std::string& line) { return MarkLine(line, " done"); }
std::string MarkLineFail(const std::string& line) { return MarkLine(line, " fail"); }

// On an empty log the last line is empty, MarkLine returns it unchanged, and the empty line is
// written back.
void LogDone(ProgressLog& log) { log.SetLastLine(MarkLineDone(log.LastLine())); }
void LogFail(ProgressLog& log) { log.SetLastLine(MarkLineFail(log.LastLine())); }

// Caption i belongs to header field i - 1. For example, "Texture files" at 7 is field 6
// (TexCount), and "Collision length" at 13 is field 12, which BuildCollisionGroups fills.
const std::array<std::string, 17> StatLabels = {
    "",
    "Scenario width (X)",
    "Scenario length (Z)",
    "X blocks",
    "Z blocks",
    "Total blocks",
    "Total surface groups",
    "Texture files",
    "Object files",
    "Total polys",
    "Surface types",
    "Total objects",
    "Material types",
    "Collision length",
    "Total lights",
    "-",
    "-",
};

// Items 1..7 are the captions BatchCaptions puts before entries 1..7; item 8 is a single blank.
const std::array<std::string, 9> BatchStepNames = {
    "",
    "Lightwave Model",
    "Surface Properties",
    "Material Properties",
    "Texture Assignments",
    "Object Locations",
    "Object Types",
    "Save Scenario",
    " ",
};

const std::string LineBreak = "\n\r";

// The mapping modes go in steps of 16. Mode 208 (water) is the value the collision pass compares
// against when it skips water surfaces.
const std::string SurfHeader = JoinLines({
    "//This file contains texture assignments to surfaces, Each row is:",
    "// - surface name (used in Lightwave)",
    "// - layer #1 texture file name",
    "// - layer #2 texture file name",
    "// - layer #3 texture file name",
    "// - mapping mode",
    "//0 - Proc_1, ontop masked (1&2) Proc_2, ontop masked (3) proc_3",
    "//16 - UV_1, ontop masked (2) UV_2, ontop masked (1&3) proc_3",
    "//32 - UV_1, has specularity",
    "//48 - UV_1, masked (1) has specularity",
    "//64 - UV_1, masked (1) has specularity and reflects spherical map",
    "//80 - UV_2, masked (2) has specularity",
    "//96 - UV_1, ontop masked (2) UV_2, masked (1&not2) has specularity",
    "//112 - UV_1, ontop masked (2) Proc_2, masked (1&not2) has specularity",
    "//128 - total transparent",
    "//144 - total transparent",
    "//160 - total transparent",
    "//176 - total transparent",
    "//192 - total transparent",
    "//208 - Proc, uses water effect",
    "//224 - UV_1, masked (1) color-key transparency (Z-buffer ON)",
    "//240 - UV_1, masked (1) transparency (Z-buffer OFF)",
    "//UV_ means UV map, Proc_ means procedural texture",
    "//",
});

const std::string TassHeader = JoinLines({
    "//This file contains texture assignments to materials, Each row is:",
    "// - texture name ",
    "// - material ID to use",
    "//",
});

const std::string MatHeader = JoinLines({
    "//This file describes materials used in scenario. Each row is:",
    "// - material name",
    "// - how easy dust appears (asphalt=0, grass=70, sand=100)",
    "// - grip (asphalt=100, grass=80)",
    "// - ice effect (asphalt=100, snow=60)",
    "// - how sticky surface is (asphalt=0, grass=10)",
    "// - unknown",
    "// - skidmarks/brake sound (asphalt=1, grass=0)",
    "//",
});

const std::string ObjTypeHeader = JoinLines({
    "//This file contains object type assignments, Each row is:",
    "// - object name ",
    "// - object type",
    "//0-solid/animated",
    "//3-sprite",
    "//none others known yet",
    "//",
});

const std::string ObjLocHeader = JoinLines({
    "//This file describes sprites and other objects placement. Each row is:",
    "// - object file name",
    "// - X position in meters",
    "// - Y position in meters",
    "// - Z position in meters",
    "// - rotation angle",
    "// - size multiplier",
    "//To add dynamic object leave all fields empty but name",
    "//",
});

// The two adjacent literals join into one string, so the save-mask note stays a single line of the
// header.
const std::string BatchHeader = JoinLines({
    "//Full paths required except save mask. Save mask should end with \".\" to accept various scenery file "
    "extensions.",
    "//",
    "//Order",
    "//- Lightwave Model",
    "//- Surface Properties",
    "//- Material Properties",
    "//- Texture Assignments",
    "//- Object Locations",
    "//- Save Scenario Mask",
    "//",
});

} // namespace vastrel

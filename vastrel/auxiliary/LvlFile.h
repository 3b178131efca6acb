#pragma once
// The level file: sixteen little-endian IEEE singles (64 bytes, no header). Values 13 and 15 are the cosine
// and the sine of the sun's heading, value 14 the sine of its pitch; the level block shows them as angles
// in degrees: control 13 the heading (0 .. 360), control 14 the pitch, control 15 the arcsine of value 15.
#include <string>
#include <string_view>

namespace vastrel {

inline constexpr int kLvlValueCount = 16;
inline constexpr std::size_t kLvlFileSize = 64;

// The sixteen controls of the level block, 1-based in file order. A value written to a control is shown
// rounded to its decimals, and Value reads back what is shown.
class LvlControls {
  public:
    virtual ~LvlControls() = default;
    virtual double Value(int index) const = 0;
    virtual void SetValue(int index, double value) = 0;
};

// Shows the file's values in the controls, one after the other. Raises "Read beyond end of file" for a file
// shorter than 64 bytes and "Invalid floating point operation" for a value 13, 14 or 15 outside -1 .. 1;
// the controls set before keep their new values. Bytes after the 64th are not read.
void ReadLvl(std::string_view bytes, LvlControls& controls);

// The 64 bytes of the file. Value 15 follows from the heading; what control 15 shows is not written.
std::string WriteLvl(const LvlControls& controls);

} // namespace vastrel

#include "model/SurfaceTable.h"

#include "common/Errors.h"
#include "common/SK_VastrelSupport.h"
#include "common/TextTable.h"

#include <string_view>
#include <unordered_map>

namespace vastrel {

namespace {

constexpr int kLayers = 3;
constexpr int kRowFields = 5;
constexpr int kWrongStructure = 10;

// The surface of each name: the first one when two surfaces share a name.
class SurfaceIndex {
  public:
    explicit SurfaceIndex(const ModelStore& store) {
        for (int s = 1; s <= store.SurfaceCount; ++s)
            index_.emplace(store.SurfName[s], s);
        loaded_ = store.SurfaceCount >= 1;
    }
    // 0 when no surface has the name.
    int Find(const std::string& name) const {
        if (!loaded_) ThrowRangeError(); // no surface names to compare with
        const auto found = index_.find(name);
        return found == index_.end() ? 0 : found->second;
    }

  private:
    std::unordered_map<std::string_view, int> index_;
    bool loaded_ = false;
};

// Applies one row. A field ends at a TAB or at the line's last character; the row ends with its fifth field.
// False when the line ends before the fifth field has begun.
bool ApplySurfaceRow(const std::string& line, const SurfaceIndex& surfaces, ModelStore& store) {
    int field = 1;
    int s = 0;
    std::string text;
    int32_t number = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool last = i + 1 == line.size();
        if (c != kTab) {
            if (field < kRowFields)
                text += c;
            else
                number = AppendDigit(number, c);
            if (!last) continue;
        }
        if (last && field < kRowFields) return false;
        if (field == 1) {
            s = surfaces.Find(text);
        } else if (field < kRowFields) {
            if (s != 0) store.SurfTex[s][field - 1] = text;
        } else {
            if (s != 0) store.SurfProps[s][kMappingModeField] = number;
            break;
        }
        text.clear();
        number = 0;
        ++field;
    }
    return true;
}

} // namespace

bool ReadSurfaceProperties(TextReader& in, ModelStore& store, Reporter& reporter) {
    for (int s = 1; s <= store.SurfaceCount; ++s)
        for (int j = 1; j <= kLayers; ++j)
            store.SurfProps[s][j] = 0;
    const SurfaceIndex surfaces(store);
    for (int n = 1;; ++n) {
        const std::string line = in.ReadLine();
        // A comment line does not look for the end of the table: the next read past it fails.
        if (IsCommentLine(line)) continue;
        if (!ApplySurfaceRow(line, surfaces, store)) {
            reporter.MajorError(kWrongStructure, n);
            return false;
        }
        if (in.Eof()) return true;
    }
}

void WriteSurfaceProperties(const std::string& path, const ModelStore& store) {
    OutFile out(path);
    out.WriteLine(SurfHeader);
    for (int s = 1; s <= store.SurfaceCount; ++s) {
        std::string row = store.SurfName[s];
        for (int j = 1; j <= kLayers; ++j)
            row.append(1, kTab).append(store.SurfTex[s][j]);
        row.append(1, kTab).append(std::to_string(store.SurfProps[s][kMappingModeField]));
        out.WriteLine(row);
    }
    out.Close();
}

void GetTextures(ModelStore& store, TexListTable& TexList, TexMaterialTable& TexMaterial,
                 QadHeaderFields& header) {
    TexList.Fill(std::string());
    // 0-based position of each listed name; the keys view the names in TexList.
    std::unordered_map<std::string_view, int32_t> positionOf;
    int k = 1;
    for (int s = 1; s <= store.SurfaceCount; ++s) {
        for (int j = 1; j <= kLayers; ++j) {
            const std::string& t = store.SurfTex[s][j];
            if (t.empty() || positionOf.contains(t)) continue;
            // The count that goes with the list stops at 511 names: a 512th name would be listed without
            // being counted, and a layer would refer to a texture that the game's file does not hold.
            if (k == kMaxTextures) ThrowRangeError();
            TexList[k] = t;
            positionOf.emplace(TexList[k], k - 1);
            ++k;
        }
    }
    for (int s = 1; s <= store.SurfaceCount; ++s) {
        for (int j = 1; j <= kLayers; ++j) {
            const std::string& t = store.SurfTex[s][j];
            store.SurfProps[s][j] = t.empty() ? 0 : positionOf.at(t);
        }
    }
    int i = 1;
    do {
        TexMaterial[i] = 1;
        ++i;
    } while (!TexList[i].empty() && i != kMaxTextures);
    header.TexCount() = i - 1;
}

std::vector<std::string> TextureListItems(const TexListTable& TexList) {
    std::vector<std::string> items;
    for (const std::string& name : TexList) {
        if (name.empty()) break;
        items.push_back(name);
    }
    return items;
}

int TexListRows(const TexListTable& TexList) {
    int i = 1;
    while (i < kMaxTextures && !TexList[i + 1].empty())
        ++i;
    return i;
}

std::vector<std::string> SurfaceListItems(const ModelStore& store) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(store.SurfaceCount));
    for (int s = 1; s <= store.SurfaceCount; ++s)
        items.push_back(store.SurfName[s] + " [" + std::to_string(store.SurfProps[s][kMappingModeField]) +
                        "]");
    return items;
}

} // namespace vastrel

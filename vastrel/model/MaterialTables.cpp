#include "model/MaterialTables.h"

#include "common/Errors.h"
#include "common/SK_VastrelSupport.h"
#include "common/TextTable.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace vastrel {

namespace {

constexpr int kMaterialFields = 1 + kMaterialProps;

// Reads the first line that is not a comment.
std::string ReadRow(TextReader& in) {
    std::string line = in.ReadLine();
    while (IsCommentLine(line))
        line = in.ReadLine();
    return line;
}

// Parses a Material Properties row straight into the material's slot. A field takes the character at its
// position (whatever it is), then the following ones up to the next TAB or the line's end; one TAB is skipped
// between fields.
void ParseMaterialRow(const std::string& line, std::string& name, TMatProps& props) {
    std::size_t p = 0;
    for (int f = 1; f <= kMaterialFields; ++f) {
        if (p >= line.size()) ThrowRangeError(); // the row has fewer fields
        for (;; ++p) {
            if (f == 1)
                name += line[p];
            else
                props[f - 1] = AppendDigit(props[f - 1], line[p]);
            if (p + 1 >= line.size() || line[p + 1] == kTab) break;
        }
        p += 2;
    }
}

} // namespace

int AddMaterial(MaterialTables& t, QadHeaderFields& header, const std::vector<std::string>& listed,
                const std::string& name) {
    if (name.empty() || listed.size() >= kMaxMaterials) return 0;
    if (std::find(listed.begin(), listed.end(), name) != listed.end()) return 0;
    const int m = static_cast<int>(listed.size()) + 1;
    t.MatName[m] = name;
    header.MatCount() = m;
    for (int k = 1; k <= kMaterialProps; ++k)
        t.MatProps[m][k] = kNewMaterialProps[static_cast<std::size_t>(k - 1)];
    return m;
}

void RemoveMaterial(MaterialTables& t, QadHeaderFields& header, int m) {
    int32_t& count = header.MatCount();
    if (m < 1) ThrowRangeError(); // no material selected: nothing to remove
    for (int i = m; i < count; ++i) {
        t.MatName[i] = t.MatName[i + 1];
        t.MatProps[i] = t.MatProps[i + 1];
    }
    t.MatName[count] = std::string();
    --count;
}

std::vector<std::string> MaterialTextures(const MaterialTables& t, const TexListTable& TexList, int mat) {
    std::vector<std::string> names;
    const int rows = TexListRows(TexList);
    for (int i = 1; i <= rows; ++i)
        if (t.TexMaterial[i] == mat) names.push_back(TexList[i]);
    return names;
}

void AssignTextures(MaterialTables& t, const TexListTable& TexList, const QadHeaderFields& header,
                    const std::vector<std::string>& names, int mat) {
    std::unordered_map<std::string_view, int> firstPosition;
    for (int p = 1; p <= header.TexCount(); ++p)
        firstPosition.emplace(TexList[p], p);
    for (const std::string& name : names)
        if (const auto found = firstPosition.find(name); found != firstPosition.end())
            t.TexMaterial[found->second] = mat;
}

void ReadMaterialProperties(TextReader& in, MaterialTables& t, QadHeaderFields& header) {
    t.MatName.Fill(std::string());
    t.MatProps.Fill(TMatProps());
    int m = 1;
    try {
        for (;; ++m) {
            const std::string line = ReadRow(in);
            std::string& name = t.MatName[m]; // a seventeenth row has no slot
            ParseMaterialRow(line, name, t.MatProps[m]);
            if (in.Eof()) break;
        }
    } catch (const VclError&) {
        // The whole rows before the bad one are the materials; nothing of the bad row stays.
        if (m <= kMaxMaterials) {
            t.MatName[m].clear();
            t.MatProps[m] = TMatProps();
        }
        header.MatCount() = m - 1;
        throw;
    }
    header.MatCount() = m;
}

void WriteMaterialProperties(const std::string& path, const MaterialTables& t,
                             const QadHeaderFields& header) {
    OutFile out(path);
    out.WriteLine(MatHeader);
    for (int m = 1; m <= header.MatCount(); ++m) {
        std::string row = t.MatName[m];
        for (int k = 1; k <= kMaterialProps; ++k)
            row.append(1, kTab).append(std::to_string(t.MatProps[m][k]));
        out.WriteLine(row);
    }
    out.Close();
}

void ReadTextureAssignments(TextReader& in, MaterialTables& t, const TexListTable& TexList,
                            const QadHeaderFields& header) {
    std::unordered_multimap<std::string_view, int> positions;
    for (int p = 1; p <= header.TexCount(); ++p)
        positions.emplace(TexList[p], p);
    do {
        const std::string line = ReadRow(in);
        const std::size_t tab = line.find(kTab);
        if (tab == std::string::npos || tab + 1 >= line.size()) ThrowRangeError();
        // Each digit replaces the one before: the last digit is the ID.
        int32_t id = 0;
        for (std::size_t i = tab + 1; i < line.size() && line[i] != kTab; ++i)
            id = DigitValue(line[i]);
        const auto [first, last] = positions.equal_range(std::string_view(line).substr(0, tab));
        for (auto it = first; it != last; ++it)
            t.TexMaterial[it->second] = id + 1;
    } while (!in.Eof());
}

void WriteTextureAssignments(const std::string& path, const MaterialTables& t, const TexListTable& TexList) {
    OutFile out(path);
    out.WriteLine(TassHeader);
    const int rows = TexListRows(TexList);
    for (int i = 1; i <= rows; ++i)
        out.WriteLine(TexList[i] + kTab + std::to_string(t.TexMaterial[i] - 1));
    out.Close();
}

} // namespace vastrel

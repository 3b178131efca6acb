/*
 * Runs the shared open and save dialogs, either for real through QFileDialog or from a scripted
 * queue held in one process-wide ScriptState. Execute first works out the opening folder and
 * proposed name with PlaceOf. When scripting is active, it records that opening and takes the next
 * queued answer instead of showing anything. The DialogScript calls switch scripting on and feed
 * or clear the queue. A RealDialogs object turns scripting off for its lifetime and restores the
 * previous flag when destroyed, so nested objects unwind correctly.
 */
#include "ui/Dialogs.h"

#include "ui/Text.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include <deque>
#include <filesystem>

namespace ui {

namespace {

// Shared by every FileDialog: answers are consumed front first, with nullopt meaning a cancel, and
// shown grows with each scripted Execute until Reset.
struct ScriptState {
    bool active = false;
    std::deque<std::optional<std::string>> answers;
    std::vector<DialogOpening> shown;
};

ScriptState& Script() {
    static ScriptState state;
    return state;
}

// The operations name the current folder ".\"; any other backslash is part of a host name.
std::string HostFolder(const std::string& folder) {
    // Only a leading ".\" is rewritten, so ".\data" becomes "./data"; any other text is returned
    // unchanged.
    if (folder.rfind(".\\", 0) == 0) return "./" + folder.substr(2);
    return folder;
}

bool IsFolder(const std::string& path) {
    std::error_code ignored;
    // Filesystem errors are ignored and count as no folder; an empty path is never a folder.
    return !path.empty() && std::filesystem::is_directory(path, ignored);
}

// Where a dialog opens (an absolute folder) and the name it proposes there.
struct OpeningPlace {
    std::string folder, name;
};

OpeningPlace PlaceOf(const std::string& initialDir, const std::string& fileName) {
    OpeningPlace place;
    const std::size_t slash = fileName.rfind('/');
    place.name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    std::string folder;
    // A name at the root such as "/x.trk" keeps "/" as its folder; a bare name leaves folder
    // empty, so the fallbacks below apply.
    if (slash != std::string::npos) folder = slash == 0 ? "/" : fileName.substr(0, slash);
    if (!IsFolder(folder)) folder = HostFolder(initialDir);
    if (!IsFolder(folder)) folder = ".";
    std::error_code ignored;
    std::string absolute = std::filesystem::absolute(folder, ignored).lexically_normal().string();
    // lexically_normal turns "/home/u/." into "/home/u/"; dropping the trailing separator gives
    // one form for every folder, while a lone "/" stays.
    if (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    place.folder = absolute;
    return place;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(sep, start);
        // Empty pieces are kept: "a||b" gives "a", "", "b", and an empty text gives one empty
        // part.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string WithDefaultExt(const std::string& name, const std::string& ext) {
    if (ext.empty()) return name;
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    // A dot counts as an extension only after the last slash: with ext "trk", "dir.v/route"
    // becomes "dir.v/route.trk", while "route.old" stays as it is.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return name;
    return name + "." + ext;
}

} // namespace

std::vector<std::string> QtNameFilters(const std::string& filter) {
    std::vector<std::string> out;
    const std::vector<std::string> parts = Split(filter, '|');
    // Parts are taken in pairs; an odd last part with no pattern after it is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string desc = parts[i];
        std::string patterns;
        for (const std::string& p : Split(parts[i + 1], ';')) {
            if (!patterns.empty()) patterns += ' ';
            patterns += (p == "*.*") ? "*" : p;
        }
        // The description usually repeats its pattern in parentheses; Qt takes the last parenthesised group
        // as the pattern, so put the host pattern there.
        const std::size_t open = desc.rfind('(');
        if (open != std::string::npos && !desc.empty() && desc.back() == ')') desc.erase(open);
        while (!desc.empty() && desc.back() == ' ') desc.pop_back();
        // Example: "Track (*.trk)|*.trk;*.TRK" gives "Track (*.trk *.TRK)", and "All|*.*" gives
        // "All (*)".
        out.push_back(desc.empty() ? "(" + patterns + ")" : desc + " (" + patterns + ")");
    }
    return out;
}

bool FileDialog::Execute() {
    const OpeningPlace place = PlaceOf(InitialDir, FileName);
    ScriptState& script = Script();
    if (script.active) {
        script.shown.push_back({save_, Filter, InitialDir, DefaultExt, FileName, place.folder, place.name});
        std::optional<std::string> answer;
        if (!script.answers.empty()) {
            answer = script.answers.front();
            script.answers.pop_front();
        }
        // An empty queue acts like a scripted cancel and leaves FileName unchanged.
        if (!answer) return false;
        // Only save answers get the default extension, matching setDefaultSuffix on the real
        // dialog.
        FileName = save_ ? WithDefaultExt(*answer, DefaultExt) : *answer;
        return true;
    }

    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    QStringList filters;
    for (const std::string& f : QtNameFilters(Filter)) filters << ToQ(f);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!DefaultExt.empty()) dialog.setDefaultSuffix(ToQ(DefaultExt));
    dialog.setDirectory(ToQPath(place.folder));
    if (!place.name.empty()) dialog.selectFile(ToQPath(place.name));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = FromQPath(dialog.selectedFiles().front());
    return true;
}

void DialogScript::Answer(const std::string& fileName) {
    Script().active = true;
    Script().answers.push_back(fileName);
}

void DialogScript::Cancel() {
    Script().active = true;
    Script().answers.push_back(std::nullopt);
}

const std::vector<DialogOpening>& DialogScript::Shown() { return Script().shown; }

void DialogScript::Reset() {
    Script().active = true;
    Script().answers.clear();
    Script().shown.clear();
}

// Remembers whether scripting was on so that the destructor can restore it.
RealDialogs::RealDialogs() : scripted_(Script().active) { Script().active = false; }

RealDialogs::~RealDialogs() { Script().active = scripted_; }

} // namespace ui

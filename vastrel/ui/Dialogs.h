#pragma once
// The open and save dialogs shared by every loader and saver. Each operation sets what it needs right before
// Execute(); whatever it does not set keeps the value the previous use left (in particular the last file
// name, which the next opening proposes). Filters use the "Desc|pattern|Desc|pattern" form.
//
// Names are host paths, held as the bytes the system knows the file by. The dialog opens in the folder of
// the remembered FileName when it holds one (and that folder exists), proposing its file name there, so that
// accepting the proposal names the same file again; otherwise in InitialDir, and in the current folder when
// InitialDir is no folder. InitialDir may begin with ".\" for the current folder.
//
// Tests script the answers: DialogScript::Answer(name) or DialogScript::Cancel() queue what the next
// Execute() calls return, and no real dialog is shown once a test has scripted one; an unscripted Execute()
// then cancels. DialogScript::Shown() lists the settings each dialog was opened with and where it opened.
// While a RealDialogs object lives, Execute() shows the real dialog again.
#include <optional>
#include <string>
#include <vector>

namespace ui {

class FileDialog {
public:
    std::string Filter;
    std::string InitialDir;
    std::string DefaultExt;
    std::string FileName;

    // True when the user chose a file (FileName then holds its full name); false on cancel, nothing changed.
    bool Execute();

protected:
    explicit FileDialog(bool save) : save_(save) {}

private:
    bool save_;
};

// Options: hide read-only, file must exist, sizing.
class TOpenDialog : public FileDialog {
public:
    TOpenDialog() : FileDialog(false) {}
};

// Options: overwrite prompt, hide read-only, sizing.
class TSaveDialog : public FileDialog {
public:
    TSaveDialog() : FileDialog(true) {}
};

struct DialogOpening {
    bool save = false;
    std::string Filter, InitialDir, DefaultExt, FileName;
    // The absolute folder the dialog opened in and the name it proposed there (empty for none).
    std::string Folder, Proposed;
};

class DialogScript {
public:
    static void Answer(const std::string& fileName);
    static void Cancel();
    static const std::vector<DialogOpening>& Shown();
    // Empties the queue and the list of openings; scripting stays on.
    static void Reset();
};

class RealDialogs {
public:
    RealDialogs();
    ~RealDialogs();
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

private:
    bool scripted_;
};

// The Qt name filters for a "Desc|pattern|..." filter ("*.*" stands for every file).
std::vector<std::string> QtNameFilters(const std::string& filter);

} // namespace ui

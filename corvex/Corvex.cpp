/*
 * Runs the generator once: parses the arguments, loads the route, prepares it, optimises and
 * measures its ideal line, and saves it. Answers 0 on success, and 1 at the first failure or on
 * any exception.
 */
#include "Corvex.h"

#include "CommandLine.h"
#include "IdealLine.h"
#include "Track.h"

namespace corvex {

int Run(const std::vector<std::string>& arguments) {
    try {
        CommandLineNames names;
        if (ParseArguments(arguments, names) != ParseOk) return 1;
        Track track;
        if (track.Load(names.InputFileName) != LoadOk) return 1;
        PrepareTrack(track.Points(), track.Count, track.Closed);
        OptimiseIdealLine(track.Points(), track.Count, track.Closed);
        MeasureIdealLine(track.Points(), track.Count, track.Closed);
        if (track.Save(names.OutputFileName) != SaveOk) return 1;
        return 0;
    } catch (...) {
        // Nothing is reported: the exit code is the program's only answer.
        return 1;
    }
}

} // namespace corvex

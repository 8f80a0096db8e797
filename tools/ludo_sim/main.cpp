/*
 * Plays the matches asked for on the command line and prints the outcome as JSON or text.
 */
#include <iostream>

#include "sim_options.h"
#include "sim_report.h"
#include "sim_runner.h"

int main(int argc, char** argv) {
    ludo::sim::SimOptions options;
    // A value here means the program must stop with that code, as after --help.
    if (const std::optional<int> exitCode = ludo::sim::ParseSimOptions(argc, argv, options))
        return *exitCode;
    const ludo::sim::SimResult result = ludo::sim::RunSimulation(options);
    if (options.json) {
        std::cout << ludo::sim::JsonReport(options, result) << "\n";
    } else {
        std::cout << ludo::sim::TextReport(options, result);
    }
    return 0;
}

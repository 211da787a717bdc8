/*
 * Turns command-line options into one run of the monkey and its verdict into the exit status, so a
 * script can tell success from failure.
 */
#include "monkey.hpp"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App commandLine("Plays every screen of the game at random, and checks that nothing breaks.",
                         "quillo-monkey");
    monkey::Options options;
    commandLine.add_option("--seed", options.seed, "Makes the run repeatable")->type_name("N");
    commandLine.add_option("--events", options.events, "How many events to play")->type_name("N");
    commandLine
        .add_option("--failures", options.failureShare, "The share of requests that fail, from 0 to 1")
        ->check(CLI::Range(0.0, 1.0))
        ->type_name("SHARE");
    // Leaves main on a bad option and on --help, so no run starts then.
    CLI11_PARSE(commandLine, argc, argv);
    return monkey::Monkey(options).run() ? EXIT_SUCCESS : EXIT_FAILURE;
}

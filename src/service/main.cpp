/*
 * Starts the service from the command line, prints its URL and sleeps until SIGINT or SIGTERM
 * arrives. Leaving the `try` block then destroys the service, and the exit code is 0; a standard
 * exception from the service is printed and gives 1.
 */
#include "service/family_service.hpp"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <mutex>

namespace {

/// Blocks the signals that end the service in every thread it starts, so that `sigwait` alone takes them.
sigset_t endingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int main(int argc, char** argv) {
    service::ServiceOptions options;
    CLI::App commandLine("Serves the family and analytics service that the game talks to");
    commandLine.add_option("--port", options.port, "The port, or 0 for any free one")
        ->check(CLI::Range(0, 65535))
        ->type_name("N");
    commandLine.add_option("--data", options.data, "Where the databases and the outbox lie")
        ->required()
        ->type_name("DIR");
    commandLine.add_option("--address", options.address, "The address to serve on")->capture_default_str();
    CLI11_PARSE(commandLine, argc, argv);

    std::mutex logMutex;
    options.log = [&logMutex](const std::string& line) {
        const std::lock_guard lock(logMutex);
        std::clog << line << '\n';
    };
    // This must come before the service is made: a new thread inherits the signal mask of its
    // creator, and one with these signals unblocked could take them and end the process without
    // any destructor.
    const sigset_t signals = endingSignals();
    try {
        const service::FamilyService service(options);
        // `std::endl` flushes, so a program reading this through a pipe has the URL before the
        // wait begins.
        std::cout << service.url() << std::endl;
        int signal = 0;
        sigwait(&signals, &signal);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

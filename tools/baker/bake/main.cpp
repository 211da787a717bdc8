/*
 * Bakes through the workshop and exits with 0 on success, or 1 on a reported failure or an
 * exception.
 */
#include "baker/workshop.hpp"

int main(int argc, char** argv) try {
    CLI::App app("Bakes what has changed in the art folder into the game's assets.");
    // The workshop receives the app before the command line is parsed.
    baker::Workshop workshop(app);
    CLI11_PARSE(app, argc, argv);
    return workshop.bakeAndReport() ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}

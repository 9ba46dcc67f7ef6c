/*
 * Hands the command line to RunTav28 and returns its result.
 */
#include "engine/shell/runner.h"

int main(int argc, char** argv) { return RunTav28(argc, argv); }

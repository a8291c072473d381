/*
 * Starts the IDE with the program's own path and its command-line arguments.
 */
#include "ide/main/ide_start.h"
#include "platform/arguments.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  return ide::RunIdeProgram(platform::ProgramPath(), platform::CommandLineArguments(argc, argv));
}

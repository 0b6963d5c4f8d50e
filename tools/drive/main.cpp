/*
 * Hands the command line to DriveScript::Main and returns its exit code.
 */
#include "tools/drive/DriveScript.h"

int main(int argc, char** argv) {
    return Vorlane::DriveScript::Main(argc, argv);
}

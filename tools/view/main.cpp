/*
 * Hands the command line to TemplateViewer::Main and returns its exit code.
 */
#include "tools/view/TemplateViewer.h"

int main(int argc, char** argv) {
    return Vorlane::TemplateViewer::Main(argc, argv);
}

/*
 * Runs the editor with the kModel3x6 parameters and returns its exit code.
 */
#include "editor/program.h"
#include "unit/model_3x6.h"

int main(int argc, char** argv)
{
    return RunEditor(argc, argv, kModel3x6);
}

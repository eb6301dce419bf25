/*
 * Runs the editor with the kModel4x8 parameters and returns its exit code.
 */
#include "editor/program.h"
#include "unit/model_4x8.h"

int main(int argc, char** argv)
{
    return RunEditor(argc, argv, kModel4x8);
}

#include "editor/model_4x8.h"
#include "editor/program.h"

int main(int argc, char** argv)
{
    return RunEditor(argc, argv, kModel4x8);
}

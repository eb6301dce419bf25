#include "editor/model_3x6.h"
#include "editor/program.h"

int main(int argc, char** argv)
{
    return RunEditor(argc, argv, kModel3x6);
}

#include "LinhaDeComando.h"

// The console twin on Windows: the command line only, with the same options and exit statuses.
int main(int argc, char *argv[])
{
    return ExecutarLinhaDeComando(argc, argv, Executavel::Console);
}

// A second process for the save tests, so that saves of several processes (and PID namespaces) meet in one folder:
//   vtSafeSavePeer hold <file> <text>   opens a save of <file>, writes <text> into its
//                                        temporary file, prints "open", waits for a line on
//                                        stdin, commits and prints "committed" or "failed"
//   vtSafeSavePeer save <file> <text>   saves <text> into <file>
// The exit status is 0 when the save was committed.
#include "ai_safesave.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const char* file = argv[2];
    const char* text = argv[3];
    if (strcmp(argv[1], "save") == 0)
        return aiSafeSaveBytes(file, text, strlen(text)) ? 0 : 1;
    if (strcmp(argv[1], "hold") != 0)
        return 2;
    AiSafeSave save;
    FILE* fp = save.open(file);
    if (!fp)
        return 1;
    fputs(text, fp);
    fflush(fp);
    printf("open\n");
    fflush(stdout);
    char line[16];
    if (!fgets(line, sizeof(line), stdin))
        return 1;
    const bool committed = save.commit();
    printf(committed ? "committed\n" : "failed\n");
    return committed ? 0 : 1;
}

/*
 * Writes two plain text lists, one name per line.
 */
#include "ChartListsData.h"

#include "ContentWriter.h"

void ChartListsData::generate(ContentWriter& out) {
    out.write("assets/data/characterList.txt", "bf\ndad\ngf\n");
    out.write("assets/data/stageList.txt", "stage\n");
}

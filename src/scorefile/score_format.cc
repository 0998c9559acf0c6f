#include "scorefile/score_format.h"

#include "doorlib/file_channel.h"
#include "doorlib/numbers.h"
#include "doorlib/shared_block.h"

namespace mq {

std::string HeaderLine(const ScoreFileHeader& header,
                       const SharedBlock& block) {
  std::string line;
  for (int16_t number :
       {header.fileLimit, header.bulletinLimit, header.entryCount,
        header.fixedBulletin, header.uniqueNames, block.doorFlag,
        block.extraFieldCount, block.asciiOnly, header.resetDays}) {
    line += NumberText(number);
    line += ',';
  }
  line += header.nextResetDate + "," + header.priorPeriodEnd + "," +
          header.priorPeriodStart;
  return line;
}

void WriteHeaderLines(const ScoreFile& score, const SharedBlock& block,
                      FileChannel& channel) {
  channel.WriteLine(HeaderLine(score.header, block));
  for (const std::string* line :
       {&score.asciiBulletinPath, &score.ansiBulletinPath,
        &score.priorLeaderRecord, &score.titleLine, &score.columnLine,
        &score.ruleLine}) {
    channel.WriteLine(*line);
  }
}

}  // namespace mq

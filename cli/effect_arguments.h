#pragma once

// What the transition and text-effect commands share: the options of playing one row of an
// effect table (INDEX, --variant, --stats, --frames, --animation, --seed), the check of the
// row and variant against the table, and the stats line they print.

#include <QJsonValue>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "platform/clock/recording_frame_clock.h"

// Adds INDEX and the shared options to `line`.
void addEffectOptions(CommandLine& line);

struct EffectTable {
  std::string_view kind;  // "transition", "text effect"
  std::size_t rows;
  std::string_view (*name)(std::size_t row);
  int (*variants)(std::size_t row);
};

struct EffectRow {
  std::size_t row = 0;
  int variant = 0;
};

// The row and variant asked for, checked against `table`; nullopt (the complaint printed) when
// either is malformed or not in the table.
std::optional<EffectRow> effectRow(CommandLine& line, const EffectTable& table);

// One JSON object on one line, its members in the order they are added. Every key and value is
// written by QJsonDocument, so any text is escaped correctly.
class JsonObjectLine {
 public:
  JsonObjectLine& add(std::string_view key, const QJsonValue& value);
  // "{...}" and a line break.
  std::string text() const;

 private:
  std::string members_;
};

// The figures of a run that both commands print: index, name, variant, frames, wait_units.
JsonObjectLine effectStats(const EffectTable& table, const EffectRow& played,
                           const RecordingFrameClock& clock);

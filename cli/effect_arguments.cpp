/*
 * Shares the option handling of the effect commands. addEffectOptions registers INDEX and the
 * shared options on a CommandLine. effectRow reads them after parsing and checks them against an
 * EffectTable, whose names and variant counts come through function pointers. JsonObjectLine
 * builds one JSON object as text member by member, and effectStats fills it with the row, its
 * name, the variant and the clock's frame count and total wait units.
 */
#include "cli/effect_arguments.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

void addEffectOptions(CommandLine& line) {
  line.addPositional("INDEX", "The row of the table, from 0.");
  line.addValueOption({"variant"}, "V", "The variant to play (default 0).");
  line.addFlag("stats", "Print the figures of the run as one line of JSON.");
  line.addValueOption({"frames"}, "DIR", "Write every frame shown into DIR as PNG pictures.");
  line.addValueOption({"animation"}, "OUT.gif", "Write the frames as an animated GIF picture.");
  line.addValueOption({"seed"}, "N", "Seed the random generator, so a run repeats.");
}

std::optional<EffectRow> effectRow(CommandLine& line, const EffectTable& table) {
  const std::optional<long long> index = line.positionalNumber(0);
  // The variant is read before anything is checked, so a malformed --variant is reported even when
  // INDEX is fine. A missing --variant means 0.
  const long long variant = line.number("variant").value_or(0);
  // The complaint for a malformed number was already printed by the CommandLine, so nothing more
  // is printed here.
  if (line.malformed() || !index) return std::nullopt;
  // With 10 rows, index 10 prints "there is no transition 10 (0 to 9)".
  if (*index < 0 || *index >= static_cast<long long>(table.rows)) {
    std::fprintf(stderr, "nimboss: there is no %.*s %lld (0 to %zu)\n",
                 static_cast<int>(table.kind.size()), table.kind.data(), *index, table.rows - 1);
    return std::nullopt;
  }
  const auto row = static_cast<std::size_t>(*index);
  // The valid range is per row: 0 up to variants(row) minus 1.
  if (variant < 0 || variant >= table.variants(row)) {
    std::fprintf(stderr, "nimboss: \"%s\" has no variant %lld\n",
                 std::string(table.name(row)).c_str(), variant);
    return std::nullopt;
  }
  return EffectRow{row, static_cast<int>(variant)};
}

namespace {

// A value written alone: QJsonDocument writes arrays and objects only, so the value is written
// as the one element of an array and taken out of it.
std::string jsonText(const QJsonValue& value) {
  // For the string a"b the array text is ["a\"b"], and mid(1, size - 2) strips the brackets to
  // leave "a\"b".
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return array.mid(1, array.size() - 2).toStdString();
}

}  // namespace

JsonObjectLine& JsonObjectLine::add(std::string_view key, const QJsonValue& value) {
  // Puts a comma before every member but the first. Repeated keys are written again, unchecked.
  if (!members_.empty()) members_ += ',';
  members_ += jsonText(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
  members_ += ':';
  members_ += jsonText(value);
  return *this;
}

std::string JsonObjectLine::text() const {
  return "{" + members_ + "}\n";
}

JsonObjectLine effectStats(const EffectTable& table, const EffectRow& played,
                           const RecordingFrameClock& clock) {
  const std::string_view name = table.name(played.row);
  JsonObjectLine stats;
  // QJsonValue holds numbers as double, so the row and the clock's counts are converted to double.
  stats.add("index", static_cast<double>(played.row))
      .add("name", QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
      .add("variant", played.variant)
      .add("frames", static_cast<double>(clock.frameCount()))
      .add("wait_units", static_cast<double>(clock.totalUnits()));
  return stats;
}

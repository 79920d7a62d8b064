// The plan data files' rows: a fixed number of text fields a row, as the headered data files
// hold them.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

namespace qv::plan {

// The header, then each row, each on a line of its own.
inline std::string dataFileText(const char* header, std::span<const char* const> rows) {
  std::string text = std::string(header) + "\n";
  for (const char* row : rows)
    text += std::string(row) + "\n";
  return text;
}

// A row of N fields for each line that has fields: missing fields stay empty, extra ones are
// dropped.
template <std::size_t N>
std::vector<std::array<std::string, N>> fixedRows(
    const std::vector<std::vector<std::string>>& fields) {
  std::vector<std::array<std::string, N>> rows;
  for (const auto& f : fields) {
    if (f.empty()) continue;
    std::array<std::string, N> row;
    for (std::size_t i = 0; i < N && i < f.size(); ++i)
      row[i] = f[i];
    rows.push_back(row);
  }
  return rows;
}

// The rows' fields as the data file writer takes them.
template <std::size_t N>
std::vector<std::vector<std::string>> rowFields(
    const std::vector<std::array<std::string, N>>& rows) {
  std::vector<std::vector<std::string>> fields;
  fields.reserve(rows.size());
  for (const auto& r : rows)
    fields.emplace_back(r.begin(), r.end());
  return fields;
}

}  // namespace qv::plan

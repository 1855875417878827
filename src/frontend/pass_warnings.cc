/*
 * Builds the notices shown after a pass that finished, giving an empty list when nothing needs
 * telling.
 */
#include "frontend/pass_warnings.h"

namespace orvane {

std::vector<std::string> PassWarnings(const AnalysisRun& run) {
  std::vector<std::string> warnings;
  if (run.recordsMatched == 0) warnings.push_back("no record of the period was analysed");
  const int64_t leftOut = run.table.loginsLeftOut;
  if (leftOut > 0) {
    const char* entities = run.parameters.layout.byUser ? "users" : "stations";
    // Number agrees with the count: one left out gives "1 login of further users was left out" by
    // user.
    warnings.push_back("the table is full: " + std::to_string(leftOut) +
                       (leftOut == 1 ? " login of further " : " logins of further ") + entities +
                       (leftOut == 1 ? " was left out" : " were left out"));
  }
  return warnings;
}

}  // namespace orvane

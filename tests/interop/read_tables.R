# Reads dBase tables with foreign::read.dbf, the way R users open them, and
# prints what R sees, for check_readers.py:
#   table <path>
#   records <count>
#   field <name> <data type letter> <R class>     one line a column
#   row <value> ...                               one line a record
# fields separated by tabs; a missing value prints as NA, a number with 17
# significant digits, so that the double R holds comes back unchanged.
suppressPackageStartupMessages(library(foreign))

for (path in commandArgs(trailingOnly = TRUE)) {
  table <- read.dbf(path, as.is = TRUE)
  types <- attr(table, "data_types")
  cat("table\t", path, "\n", sep = "")
  cat("records\t", nrow(table), "\n", sep = "")
  for (i in seq_along(table)) {
    cat("field\t", names(table)[i], "\t", types[i], "\t", class(table[[i]])[1], "\n", sep = "")
  }
  cells <- lapply(table, function(column) {
    if (is.numeric(column)) {
      ifelse(is.na(column), "NA", sprintf("%.17g", column))
    } else {
      ifelse(is.na(column), "NA", column)
    }
  })
  for (r in seq_len(nrow(table))) {
    cat("row", vapply(cells, function(column) column[r], ""), sep = "\t")
    cat("\n")
  }
}

# Sourced by the tools: "--help" (or "-h") as the first argument prints the comment block at the
# top of the script that sources it and exits, before the script does anything.
if [[ ${1:-} == --help || ${1:-} == -h ]]; then
  sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"
  exit 0
fi

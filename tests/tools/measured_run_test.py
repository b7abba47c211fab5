#!/usr/bin/python3
"""bench/measured_run: the figures it reports of a program it runs.

The peak memory must be the program's own even when the process that starts
measured_run is large (the benchmark's Python at L), and the exit status the
program's, for exits and signals alike.

Usage: measured_run_test.py MEASURED_RUN
"""
import os
import subprocess
import sys
import tempfile

MIB = 1 << 20


def measure(measured_run, *command):
    with tempfile.NamedTemporaryFile(mode="r") as figures:
        returned = subprocess.run([measured_run, figures.name] + list(command)).returncode
        status, wall, user, system, peak = figures.read().split()
    return returned, int(status), float(wall), float(user) + float(system), int(peak)


def main():
    measured_run = sys.argv[1]
    # This process holds 64 MiB while measured_run starts its programs.
    ballast = bytearray(64 * MIB)
    for i in range(0, len(ballast), 4096):
        ballast[i] = 1
    python = sys.executable
    cases = [
        # what, command, status, least peak, most peak
        ("a small program", ["/bin/true"], 0, 0, 16 * MIB),
        ("a program that touches 48 MiB",
         [python, "-c", "b = bytearray(48 << 20)\nfor i in range(0, len(b), 4096): b[i] = 1"],
         0, 48 * MIB, 48 * MIB + 32 * MIB),
        ("an exit status", ["/bin/sh", "-c", "exit 3"], 3, 0, 16 * MIB),
        ("a signal", ["/bin/sh", "-c", "kill -TERM $$"], 128 + 15, 0, 16 * MIB),
    ]
    failures = []
    for what, command, status, least, most in cases:
        returned, reported, wall, cpu, peak = measure(measured_run, *command)
        if returned != status or reported != status:
            failures.append("%s: status %d, reported %d, expected %d" % (what, returned, reported, status))
        if not least <= peak <= most:
            failures.append("%s: peak %.1f MiB, expected %.1f to %.1f MiB"
                            % (what, peak / MIB, least / MIB, most / MIB))
        if wall <= 0 or cpu < 0:
            failures.append("%s: wall %f s, CPU %f s" % (what, wall, cpu))
    returned = subprocess.run([measured_run, os.devnull, "/nonexistent/program"],
                              stderr=subprocess.DEVNULL).returncode
    if returned != 127:
        failures.append("a program that cannot start: status %d, expected 127" % returned)
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

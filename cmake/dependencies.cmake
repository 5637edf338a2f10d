# Third-party libraries from Debian's packages (scripts/setup installs them).

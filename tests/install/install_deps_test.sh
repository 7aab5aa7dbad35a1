#!/bin/sh
# Runs scripts/install-deps with an apt-get that plays back a progress
# stream as apt-get wrote it on Debian 12, and checks the last counts shown.
# Usage: install_deps_test.sh INSTALL_DEPS
set -eu
install_deps=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "install-deps test: $*" >&2; exit 1; }

# Every package is missing; sudo, where asked, runs the command as it is.
mkdir "$tmp/bin"
printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$tmp/bin/sudo"
cat >"$tmp/bin/apt-get" <<EOF
#!/bin/sh
case "\$*" in
*--print-uris*) echo "0 upgraded, 2 newly installed, 0 to remove and 0 not upgraded." ;;
*Status-Fd=3*) cat "$tmp/stream" >&3 ;;
esac
EOF
chmod +x "$tmp/bin/dpkg-query" "$tmp/bin/sudo" "$tmp/bin/apt-get"

# Two packages, libc6 and libc-bin; the trigger at the end configures
# libc-bin again.
cat >"$tmp/stream" <<'EOF'
dlstatus:1:0.0000:Retrieving file 1 of 2
dlstatus:2:50.0000:Retrieving file 2 of 2
pmstatus:dpkg-exec:0.0000:Running dpkg
pmstatus:libc6:0.4343:Preparing libc6 (amd64)
pmstatus:libc6:0.5429:Unpacking libc6 (amd64)
pmstatus:libc6:0.6515:Installing libc6 (amd64)
pmstatus:dpkg-exec:0.6515:Running dpkg
pmstatus:libc6:0.6515:Preparing to configure libc6 (amd64)
pmstatus:libc6:0.7600:Configuring libc6 (amd64)
pmstatus:libc6:0.8686:Installed libc6 (amd64)
pmstatus:dpkg-exec:0.8686:Running dpkg
pmstatus:libc-bin:0.8686:Preparing libc-bin (amd64)
pmstatus:libc-bin:0.9772:Unpacking libc-bin (amd64)
pmstatus:libc-bin:1.0858:Installing libc-bin (amd64)
pmstatus:dpkg-exec:1.0858:Running dpkg
pmstatus:libc-bin:1.0858:Preparing to configure libc-bin (amd64)
pmstatus:libc-bin:1.1944:Configuring libc-bin (amd64)
pmstatus:libc-bin:1.3029:Installed libc-bin (amd64)
pmstatus:dpkg-exec:1.3029:Running dpkg
pmstatus:libc-bin:99.6750:Running post-installation trigger libc-bin (amd64)
pmstatus:libc-bin:99.7833:Configuring libc-bin (amd64)
pmstatus:libc-bin:99.8917:Installed libc-bin (amd64)
EOF

PATH="$tmp/bin:$PATH" "$install_deps" >"$tmp/out" || fail "exited with $?"
last=$(grep 'set up' "$tmp/out" | tail -n 1)
[ "$last" = "install-deps: unpacked 2 of 2 packages, set up 2" ] || fail "ends with: $last"

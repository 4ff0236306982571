#!/usr/bin/env bash
# tools/windows-sign.sh check | FILE... — Authenticode-signs Windows programs
# in place with osslsigncode, then verifies each signature.
#
# The certificate, from the environment (tools/windows-package.sh passes it on):
#   ORBALUNE_SIGN_CERT + ORBALUNE_SIGN_KEY     PEM certificate (chain) and key
#   ORBALUNE_SIGN_PKCS12                       or a PKCS#12 file holding both
#   ORBALUNE_SIGN_PASSWORD_FILE                the key's or PKCS#12 file's
#                                              password, first line (optional)
#   ORBALUNE_SIGN_TIMESTAMP_URL                RFC 3161 time-stamp server (optional;
#                                              without it signatures end with the
#                                              certificate)
#   ORBALUNE_SIGN_CAFILE                       what verification trusts (default:
#                                              the certificate itself when it is
#                                              self-signed, else the system's CAs)
# "check" only proves the certificate usable. Any fault stops with a message
# naming the file at fault; a file is replaced only by its signed and verified
# form, never left half-done.
set -euo pipefail

fail() { echo "windows-sign: $*" >&2; exit 1; }

command -v osslsigncode >/dev/null || fail "osslsigncode is not installed (tools/install-deps.sh)"
command -v openssl >/dev/null || fail "openssl is not installed"

readable() {  # VARIABLE-NAME
    local value=${!1:-}
    [ -n "$value" ] || fail "$1 is not set"
    [ -f "$value" ] && [ -r "$value" ] || fail "$1: no readable file $value"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pass_args=()
if [ -n "${ORBALUNE_SIGN_PASSWORD_FILE:-}" ]; then
    readable ORBALUNE_SIGN_PASSWORD_FILE
    pass_args=(-readpass "$ORBALUNE_SIGN_PASSWORD_FILE")
fi
openssl_pass=()
[ -n "${ORBALUNE_SIGN_PASSWORD_FILE:-}" ] && openssl_pass=(-passin "file:$ORBALUNE_SIGN_PASSWORD_FILE")

# The certificate as PEM in $work/cert.pem (for the checks and verification)
# and the signing arguments.
if [ -n "${ORBALUNE_SIGN_PKCS12:-}" ]; then
    [ -z "${ORBALUNE_SIGN_CERT:-}${ORBALUNE_SIGN_KEY:-}" ] ||
        fail "give either ORBALUNE_SIGN_PKCS12 or ORBALUNE_SIGN_CERT with ORBALUNE_SIGN_KEY, not both"
    readable ORBALUNE_SIGN_PKCS12
    [ ${#openssl_pass[@]} -gt 0 ] || openssl_pass=(-passin pass:)
    openssl pkcs12 -in "$ORBALUNE_SIGN_PKCS12" "${openssl_pass[@]}" -clcerts -nokeys -out "$work/cert.pem" \
        2>"$work/err" ||
        fail "ORBALUNE_SIGN_PKCS12: $ORBALUNE_SIGN_PKCS12 cannot be opened (wrong password or not PKCS#12): $(head -1 "$work/err")"
    openssl pkcs12 -in "$ORBALUNE_SIGN_PKCS12" "${openssl_pass[@]}" -nocerts -nodes -out "$work/key.pem" \
        2>"$work/err" ||
        fail "ORBALUNE_SIGN_PKCS12: $ORBALUNE_SIGN_PKCS12 holds no usable key: $(head -1 "$work/err")"
    sign_args=(-pkcs12 "$ORBALUNE_SIGN_PKCS12" "${pass_args[@]}")
    [ ${#pass_args[@]} -gt 0 ] || sign_args+=(-pass "")
else
    readable ORBALUNE_SIGN_CERT
    readable ORBALUNE_SIGN_KEY
    openssl x509 -in "$ORBALUNE_SIGN_CERT" -out "$work/cert.pem" 2>"$work/err" ||
        fail "ORBALUNE_SIGN_CERT: $ORBALUNE_SIGN_CERT is not a PEM certificate: $(head -1 "$work/err")"
    openssl pkey -in "$ORBALUNE_SIGN_KEY" "${openssl_pass[@]}" -out "$work/key.pem" 2>"$work/err" ||
        fail "ORBALUNE_SIGN_KEY: $ORBALUNE_SIGN_KEY is not a usable private key (or its password is wrong): $(head -1 "$work/err")"
    sign_args=(-certs "$ORBALUNE_SIGN_CERT" -key "$ORBALUNE_SIGN_KEY" "${pass_args[@]}")
fi

# The key has to be the certificate's, and the certificate valid now.
cert_pub=$(openssl x509 -in "$work/cert.pem" -noout -pubkey)
key_pub=$(openssl pkey -in "$work/key.pem" -pubout)
[ "$cert_pub" = "$key_pub" ] ||
    fail "the key does not belong to the certificate (${ORBALUNE_SIGN_PKCS12:-$ORBALUNE_SIGN_CERT} / ${ORBALUNE_SIGN_KEY:-its key})"
openssl x509 -in "$work/cert.pem" -noout -checkend 0 >/dev/null ||
    fail "the certificate ${ORBALUNE_SIGN_PKCS12:-$ORBALUNE_SIGN_CERT} has expired"
rm -f "$work/key.pem"

cafile=${ORBALUNE_SIGN_CAFILE:-}
if [ -n "$cafile" ]; then
    readable ORBALUNE_SIGN_CAFILE
elif [ "$(openssl x509 -in "$work/cert.pem" -noout -subject -nameopt RFC2253 | sed 's/^subject=//')" = \
       "$(openssl x509 -in "$work/cert.pem" -noout -issuer -nameopt RFC2253 | sed 's/^issuer=//')" ]; then
    cafile=$work/cert.pem
else
    cafile=/etc/ssl/certs/ca-certificates.crt
fi

[ "${1:-}" = check ] && exit 0
[ $# -gt 0 ] || fail "no file to sign"

ts_args=()
[ -n "${ORBALUNE_SIGN_TIMESTAMP_URL:-}" ] && ts_args=(-ts "$ORBALUNE_SIGN_TIMESTAMP_URL")
verify_args=(-CAfile "$cafile")
# Without a time-stamp the signature holds while the certificate does.
[ ${#ts_args[@]} -gt 0 ] || verify_args+=(-ignore-timestamp)

for file in "$@"; do
    [ -f "$file" ] || fail "$file: no such file to sign"
    signed="$work/$(basename "$file").signed"
    osslsigncode sign "${sign_args[@]}" -h sha256 -n Orbalune "${ts_args[@]}" \
        -in "$file" -out "$signed" >"$work/log" 2>&1 ||
        fail "$file: signing failed: $(grep -v '^$' "$work/log" | tail -2 | tr '\n' ' ')"
    osslsigncode verify "${verify_args[@]}" -in "$signed" >"$work/log" 2>&1 ||
        fail "$file: the signature does not verify against $cafile: $(grep -i 'fail\|error' "$work/log" | head -2 | tr '\n' ' ')"
    # Keep the file's own permissions; replace it only now.
    cat "$signed" >"$file"
    echo "signed $file" >&2
done

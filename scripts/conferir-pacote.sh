#!/usr/bin/env bash
# The release of a 32-bit Windows build, as ctest checks it: CPack writes the zip from the build's install
# rules (pacote/CMakeLists.txt) into <construção>/cpack, and it is opened as a technician would: exactly its
# four files, each matching its checksum, the executables 32-bit Windows programs of the version in the
# name, the LEIA-ME naming the client library a shop needs. scripts/windows.sh --pacote copies it to dist/.
#   scripts/conferir-pacote.sh <construção>
set -euo pipefail
construcao="$1" saida="$1/cpack"
rm -rf "$saida"
cpack --config "$construcao/CPackConfig.cmake" -B "$saida"
zips=("$saida"/*.zip)
[ "${#zips[@]}" -eq 1 ] && [ -f "${zips[0]}" ] || { echo "o cpack não escreveu um zip em $saida"; exit 1; }
zip=${zips[0]}
aberto=$(mktemp -d)
trap 'rm -rf "$aberto"' EXIT
falhas=0
conferir() {
    local descricao="$1"
    shift
    if "$@" >/dev/null 2>&1; then echo "ok: $descricao"; else echo "FALHOU: $descricao"; falhas=$((falhas + 1)); fi
}
unzip -q "$zip" -d "$aberto"
arquivos=$(cd "$aberto" && ls | tr '\n' ' ')
echo "${zip##*/}: $arquivos"
conferir "os quatro arquivos" test "$arquivos" = "LEIA-ME.txt RedevUzerurovodivZozuroRAV.com RedevUzerurovodivZozuroRAV.exe SHA256SUMS "
conferir "as somas SHA-256" bash -c "cd '$aberto' && sha256sum --quiet -c SHA256SUMS"
conferir ".exe de janela, 32 bits" bash -c "file '$aberto/RedevUzerurovodivZozuroRAV.exe' | grep -q 'PE32 executable (GUI) Intel 80386'"
conferir ".com de console, 32 bits" bash -c "file '$aberto/RedevUzerurovodivZozuroRAV.com' | grep -q 'PE32 executable (console) Intel 80386'"
versao=${zip##*/RedevUzerurovodivZozuroRAV-}
versao=${versao%-win32.zip}
conferir "LEIA-ME da versão $versao" bash -c "head -n 1 '$aberto/LEIA-ME.txt' | grep -q 'RedevUzerurovodivZozuroRAV $versao'"
conferir "LEIA-ME pede o cliente de 32 bits" grep -q "fbclient.dll de 32 bits" "$aberto/LEIA-ME.txt"
[ "$falhas" -eq 0 ]

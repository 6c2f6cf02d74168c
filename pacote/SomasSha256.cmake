# Run at install time: writes SHA256SUMS beside the files ZOZURO_ARQUIVOS_SOMADOS names, as sha256sum
# writes it (the hash, two spaces, the name), so "sha256sum -c SHA256SUMS" checks the copy.
set(pasta "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(somas "")
foreach(arquivo IN LISTS ZOZURO_ARQUIVOS_SOMADOS)
    file(SHA256 "${pasta}/${arquivo}" soma)
    string(APPEND somas "${soma}  ${arquivo}\n")
endforeach()
file(WRITE "${pasta}/SHA256SUMS" "${somas}")
message(STATUS "Installing: ${pasta}/SHA256SUMS")

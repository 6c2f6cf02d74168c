// What the Windows INI service answers, for comparing our reader with it. Built for Windows on its own
// (no Qt) and run under Wine by the INI comparison test.
//   ConsultaIni.exe <queries> <answers>
// <queries>: UTF-8 lines "file<TAB>section<TAB>key". <answers>: one UTF-8 line per query, the value that
// GetPrivateProfileStringW returned with "\\", CR, LF, TAB and other control characters escaped, or
// "<padrao>" when it returned the default.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::wstring Largo(const std::string &utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring texto(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), texto.data(), n);
    return texto;
}

std::string Estreito(const std::wstring &texto)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto.data(), int(texto.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), int(texto.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::wstring Escapado(const std::wstring &valor)
{
    std::wstring saida;
    for (const wchar_t c : valor) {
        if (c == L'\\') {
            saida += L"\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            wchar_t codigo[8];
            swprintf(codigo, 8, L"\\x%02X", unsigned(c));
            saida += codigo;
        } else {
            saida += c;
        }
    }
    return saida;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3) {
        std::fwprintf(stderr, L"uso: ConsultaIni.exe <consultas> <respostas>\n");
        return 2;
    }
    std::ifstream entrada(argv[1], std::ios::binary);
    std::ofstream saida(argv[2], std::ios::binary);
    if (!entrada || !saida)
        return 2;
    const std::wstring padrao = L"<padrao>";
    std::string linha;
    while (std::getline(entrada, linha)) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        std::vector<std::wstring> partes;
        std::stringstream campos(linha);
        std::string campo;
        while (std::getline(campos, campo, '\t'))
            partes.push_back(Largo(campo));
        if (partes.size() != 3)
            return 2;
        std::vector<wchar_t> buffer(2048, L'\0');
        const DWORD n = GetPrivateProfileStringW(partes[1].c_str(), partes[2].c_str(), padrao.c_str(), buffer.data(),
                                                 DWORD(buffer.size()), partes[0].c_str());
        const std::wstring valor(buffer.data(), n);
        saida << Estreito(valor == padrao ? valor : Escapado(valor)) << '\n';
    }
    return 0;
}

#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The looks a control has shown once and drawn straight, not kept: the second showing of one is the time
// to keep it. Remembers the last `limite`, the latest last.
template<typename Chave>
class VistasUmaVez
{
public:
    explicit VistasUmaVez(std::size_t limite) : m_limite(limite) {}

    // True the first time `chave` shows (then noted); false the second (then forgotten: it is kept now).
    bool PrimeiraVez(const Chave &chave)
    {
        const auto vista = std::find(m_vistas.begin(), m_vistas.end(), chave);
        if (vista != m_vistas.end()) {
            m_vistas.erase(vista);
            return false;
        }
        if (m_vistas.size() >= m_limite)
            m_vistas.erase(m_vistas.begin());
        m_vistas.push_back(chave);
        return true;
    }

    void Esquecer() { m_vistas.clear(); }

private:
    std::size_t m_limite;
    std::vector<Chave> m_vistas;
};

#include "tn_paramtable.h"

TNParamTable::TNParamTable(const TNParamTable& other) : m_countParams(0), m_params(nullptr) {
    *this = other;
}

TNParamTable& TNParamTable::operator=(const TNParamTable& other) {
    if (this == &other)
        return *this;
    resize(other.m_countParams);
    for (int i = 0; i < m_countParams; ++i)
        m_params[i] = other.m_params[i];
    return *this;
}

void TNParamTable::resize(int n) {
    if (n == m_countParams) {
        for (int i = 0; i < m_countParams; ++i)
            m_params[i] = TNParam();
        return;
    }
    clear();
    if (n > 0) {
        m_params = new TNParam[n];
        m_countParams = n;
    }
}

void TNParamTable::clear() {
    delete[] m_params;
    m_params = nullptr;
    m_countParams = 0;
}

void TNParamTable::setAllStates(int state) {
    for (int i = 0; i < m_countParams; ++i)
        m_params[i].m_formula.m_state = state;
}

#include "testregistry.h"

TestRegistry& TestRegistry::instance()
{
    static TestRegistry registry;
    return registry;
}

void TestRegistry::add(Factory factory)
{
    m_factories.push_back(std::move(factory));
}

const std::vector<TestRegistry::Factory>& TestRegistry::factories() const
{
    return m_factories;
}

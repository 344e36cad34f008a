#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>

// Test classes register themselves from their own file, so one executable per area
// runs every class linked into it without a hand-kept list.
class TestRegistry final
{
public:
    using Factory = std::function<std::unique_ptr<QObject>()>;

    static TestRegistry& instance();
    void add(Factory factory);
    const std::vector<Factory>& factories() const;

private:
    std::vector<Factory> m_factories;
};

template <typename T> struct TestRegistration
{
    TestRegistration()
    {
        TestRegistry::instance().add([] { return std::make_unique<T>(); });
    }
};

#define HALLMUREK_REGISTER_TEST(Class) static const TestRegistration<Class> registration##Class

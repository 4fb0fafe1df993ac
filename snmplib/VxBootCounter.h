#pragma once
// The SNMPv3 engine boot-counter file: one line per engine, "<id as @..O pairs> <count>".
#include <QByteArray>
#include <QString>
#include <cstdint>

enum class VxBootRead { Ok, NoEntry, CannotOpen, BadFormat };

VxBootRead ReadBootCounter(const QString &path, const QByteArray &engineId, uint32_t &boots);
// Replaces the file atomically (temporary file renamed over it) under an exclusive lock,
// keeping comments and other engines' lines in their order.
bool SaveBootCounter(const QString &path, const QByteArray &engineId, uint32_t boots);
// Reads, increments and saves under one lock, so two starts never get the same count.
// Returns 0, -507 (unreadable) or -508 (cannot save).
int IncrementBootCounter(const QString &path, const QByteArray &engineId, uint32_t &boots);
QByteArray EncodeEngineId(const QByteArray &engineId);

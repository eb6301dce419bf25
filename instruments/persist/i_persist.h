// Property text: an instrument control's published properties (its Q_PROPERTYs from
// TiComponent down, any other object's from below the Qt class it derives from, and those of
// their font and constraint sub-objects) as lines
// "path = value", and back; setting one property by its dotted name from a variant; asking a
// property's kind. One walk over the meta-object serves them all.
//
// Values: integers, colours, enumerations and sets as decimal ordinals (a Boolean 0 or 1),
// floats in the shortest general form with the locale's decimal separator, strings with CR
// and LF written as "#13" and "#10". A reference to another instrument control (FocusControl)
// is descended into like a sub-object, but never into a control already on the path.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QObject;
class TiStoredFormWriter;

// The kinds a property can be of, in the class library's numbering.
enum TTypeKind : std::uint8_t
{
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant
};

// An object whose lines can also come through another's reference property (a label's
// FocusControl): the loaders tell it, before such a line applies to it, so that it reads them
// as a batch of its own, as it reads its own file.
class IiReferencedLoad
{
public:
    virtual void ReachedByLoad() = 0;

protected:
    ~IiReferencedLoad() = default;
};

// Appends the stored, writable properties of object to lines, each path prefixed with
// prefix and "." when prefix is not blank. A path in exclusions (ignoring case) is skipped
// with everything below it. With skipDefaults, an integer, enumeration or set property is left
// out when it equals that of a fresh object of the same class (made through the meta-object:
// the class needs an invokable constructor taking no argument); an object that cannot be made
// so leaves out only the value -2147483648.
void SaveObjectToStringList(QObject* object, const QString& prefix, QStringList& lines,
                            const QStringList& exclusions = {}, bool skipDefaults = false);

// Applies lines from the top of the list and removes each one applied; stops at the first line
// outside prefix and leaves it. Unknown names are ignored. A value that does not convert, or an
// ordinal outside its enumeration or set, raises InstrumentError with the conversion message,
// the failing line still in the list.
void LoadObjectFromStringList(QObject* object, const QString& prefix, QStringList& lines);

// The instrument control that the published reference property name holds, or nullptr.
QObject* GetObjectProperty(QObject* object, const QString& name);

// The kind of the writable property whose full path (path "." name) equals propertyName
// ignoring case; tkUnknown when none has it.
TTypeKind GetPropertyType(QObject* instance, const QString& path, const QString& propertyName);

// Sets every writable property whose full path equals propertyName ignoring case from
// value's text: "True"/"False" for Booleans (any other text than "0" is True), a float with
// either decimal separator. Conversion errors raise InstrumentError.
void OPCSetProperty(QObject* instance, const QString& path, const QString& propertyName,
                    const QVariant& value);

// Copies the stored, writable ordinal, float and string properties of source to destination,
// both of one class.
void AssignObject(QObject* source, QObject* destination);

// Writes every stored property that can be read and written (sub-object properties under
// their dotted path; references to other controls are not written) as name and value. A
// failure on the way stops the writing quietly: what was written stays.
void WriterWriteProperties(TiStoredFormWriter& writer, QObject* object);

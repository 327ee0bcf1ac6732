-- usage: qvhost RunCase.lua FILE CASE
-- Runs one `test("CASE", function)` of a file. What is defined here is global, for the cases to use.

local file, wanted = ...

cache = qv.data.srccache
cachemgr = cache.cachemgr

local function show(value)
  if type(value) ~= "table" then return type(value) == "string" and ("%q"):format(value) or tostring(value) end
  local fields = {}
  for key, each in pairs(value) do fields[#fields + 1] = key .. " = " .. show(each) end
  table.sort(fields)
  return "{" .. table.concat(fields, ", ") .. "}"
end

local function same(left, right)
  if type(left) ~= "table" or type(right) ~= "table" then
    return left == right and (type(left) ~= "number" or math.type(left) == math.type(right))
  end
  for key in pairs(right) do
    if rawget(left, key) == nil then return false end
  end
  for key, each in pairs(left) do
    if not same(each, rawget(right, key)) then return false end
  end
  return true
end

--- Tables compare by content, and an integer differs from a float.
function expect(actual, expected)
  if not same(actual, expected) then error(("expected %s, got %s"):format(show(expected), show(actual)), 2) end
end

function expectIn(text, part)
  if not text:find(part, 1, true) then error(("expected %s in %s"):format(show(part), show(text)), 2) end
end

--- The error of a call that must fail with an identifier that ends in `key`.
function raises(key, action, ...)
  local succeeded, failure = pcall(action, ...)
  if succeeded then error(("expected %s, but the call succeeded"):format(key), 2) end
  if type(failure) ~= "table" or not failure.identifier:find(key .. "$") then
    error(("expected %s, got %s: %s"):format(key, failure.identifier, tostring(failure)), 2)
  end
  return failure
end

function readFile(path)
  local stream <close> = assert(io.open(path, "rb"))
  return stream:read("a")
end

function writeFile(path, text)
  local stream <close> = assert(io.open(path, "wb"))
  assert(stream:write(text))
end

function editFile(path, pattern, replacement) writeFile(path, (readFile(path):gsub(pattern, replacement))) end

--- One field of each entry, sorted.
function each(entries, field)
  local values = {}
  for i, entry in ipairs(entries) do values[i] = entry[field] end
  table.sort(values)
  return values
end

function sourceOf(section, model, path) return cache.DataSourceInfo.createObject(path or "car.json", section, model) end

--- A connection over one section of car.json, its source and its model.
function open(section)
  local model = rk.zero.Model()
  local source = sourceOf(section or "Controller", model)
  return cache.CacheConnection.createConnection({source}, model), source, model
end

function collect()
  -- An object with a finaliser takes two cycles to go.
  collectgarbage()
  collectgarbage()
end

local cases = {}
function test(name, body) cases[name] = body end
dofile(file)
assert(cases[wanted], "There is no such case.")()

-- What holds for every published member. The members are found by asking, so a new one is swept too.

local function classesIn(package, found)
  local description = host.describe(package)
  for _, name in ipairs(description.classes) do found[#found + 1] = package[name] end
  for _, name in ipairs(description.packages) do classesIn(package[name], found) end
  return found
end

local function short(name) return (name:gsub(".*%.", "")) end

test("HidesAllButWhatAScriptStartsWith", function()
  local visible, count = {}, 0
  for _, class in ipairs(classesIn(cache, classesIn(qv.data.srcref, {}))) do
    local description = host.describe(class)
    count = count + 1
    if not description.hidden then visible[#visible + 1] = short(description.name) end
    expect(description.abstract, class == cachemgr.eviction.IEvictionPolicy)
    for _, property in ipairs(description.properties) do
      expect({property.hidden, property.attributes}, description.hidden and {true, 2048} or {false, 0})
    end
    for _, method in ipairs(description.methods) do
      local creates = method.kind == "constructor" or method.name:find("^createInto") ~= nil
      local exempt = creates or method.name == "StaticMetaClass"
      expect(method.hidden, method.name == "closeConnection" or description.hidden and not exempt)
      expect(method.optional, creates and #description.literals == 0 and 2 or 0)
      local usual = (method.hidden and 2 or 0) | (method.kind == "static" and 8 or 0)
      local ofLiteral = #description.literals > 0 and not creates
      expect(method.attributes, method.name == "StaticMetaClass" and 520 or ofLiteral and 4098 or usual)
    end
    if #description.literals == 0 then expect(class.StaticMetaClass().qualifiedName, description.name) end
  end
  expect({count, visible}, {22, {"CacheConnection", "DataDefinition", "Util", "IEvictionPolicy"}})
end)

local model, plainValues = nil, {
  ["any"] = 1, ["logical scalar"] = true, ["int64 scalar"] = 1, ["uint64 scalar"] = 0,
  ["YorbFactoryString scalar"] = "Controller", ["YorbFactoryString vector"] = {"a"},
  ["char"] = "0a1b2c3d-0000-4000-8000-00000000000f",
}

local makers = {
  Model = function() return model end,
  ModelElement = function() return cache.Util(model) end,
  Type = cache.Util.StaticMetaClass,
  CacheConnection = function() return (open()) end,
  DataSourceInfo = function() return sourceOf("Controller", model) end,
  DataCacheManager = cachemgr.DataCacheManager.getInstance,
  IEvictionPolicy = function() return cachemgr.eviction.DefaultEvictionPolicy(model) end,
  Collection = function() return cachemgr.SourceConsumerPair(model, {consumers = plainValues.char}).consumers end,
  Map = function() return cache.CacheUpdateReport(model).updateReport end,
}

--- A value that fits the type word.
local function fitting(word)
  if plainValues[word] then return plainValues[word] end
  if makers[short(word)] then return makers[short(word)]() end
  local class = load("return " .. word)()
  local literal = host.describe(class).literals[1]
  return literal and class[literal] or class(model)
end

local function destroyed(element)
  element:destroy()
  return element
end

--- Each value, and a pattern for the type words that may take it. `self` stands for an argument that is the object.
local function oddValues()
  local cyclic, deep, own = {}, {}, rk.zero.Model()
  cyclic[1] = cyclic
  for _ = 1, 5000 do deep = {deep} end
  local closed, source = open()
  closed:closeConnection()
  local text = "String scalar"
  return {
    {nil}, {print}, {coroutine.create(print)}, {io.stdout}, {cache}, {cache.Util}, {cyclic}, {deep}, {"\xff"},
    {{1, x = 2}}, {{source, own}}, {{source, {}}},
    {false, "any", "logical"}, {-1, "any", "^int"}, {0.5, "any"}, {2.0 ^ 64, "any"}, {0 / 0, "any"}, {host.null, "any"},
    {{1, 2}, "any"}, {{unknown = 1}, "any"}, {"", "any", text}, {"a\0b", "any", text},
    {{}, "any", "vector", "^qv"},
    {cache.CacheConnectionManager.getInstance():getConnection(closed.uuid), "^qv"},
    {closed, "self"}, {destroyed(source:clone(own)), "self"}, {destroyed(rk.zero.Model())},
    {qv.data.adapter.ChangeReport(own), "self"}, {cachemgr.DuplicateVariableInfo(own).info, "self"},
  }
end

local function mayTake(odd, word)
  for i = 2, #odd do
    if word:find(odd[i]) then return true end
  end
  return false
end

--- Calls `action` with fitting arguments, with too few and too many, and with each odd value in each place.
local function sweep(label, words, optional, hasSelf, action, odds)
  local function attempt(count, place, odd)
    cachemgr.DataCacheManager.getInstance():clearCacheContainers()
    model = rk.zero.Model()
    local arguments = {}
    for i = 1, count do arguments[i] = fitting(words[i] or "any") end
    if label == "createObject" then arguments[1] = "car.json" end
    if odd then arguments[place] = odd[1] end
    local succeeded, failure = pcall(action, table.unpack(arguments, 1, count))
    if not succeeded then
      assert(type(failure) == "table" and failure.identifier and failure.message:find("%.$"), tostring(failure))
    end
    return succeeded, failure
  end

  local required = #words - optional
  local succeeded, failure = attempt(required)
  assert(succeeded, label .. ": " .. tostring(failure))
  for _, count in ipairs {#words + 1, required > 0 and required - 1 or nil} do
    expectIn(tostring(select(2, attempt(count))), label)
  end

  for place, word in ipairs(words) do
    for i, odd in ipairs(odds) do
      succeeded, failure = attempt(math.max(place, required), place, odd)
      local where = ("%s, argument %d, odd value %d"):format(label, place, i)
      assert(not succeeded or mayTake(odd, place == 1 and hasSelf and "self" or word), where .. " was taken")
      local namesItsOwn = not succeeded and failure.arguments[1] and not failure.identifier:find("Wrong")
      assert(succeeded or namesItsOwn or failure.message:find(label, 1, true), where .. " is not named")
    end
  end
end

test("AnswersEveryWrongArgumentWithAnError", function()
  local swept = 0
  for _, class in ipairs(classesIn(rk, classesIn(qv, {}))) do
    local description, odds = host.describe(class), oddValues()
    for _, method in ipairs(description.methods) do
      local action = method.kind == "constructor" and class or class[method.name]
      sweep(method.name, method.arguments, method.optional, method.kind == "instance", action, odds)
      swept = swept + 1
    end
  end
  assert(swept > 120, swept)
end)

test("AnswersEveryWrongPropertyValueWithAnError", function()
  local odds, swept = oddValues(), 0
  for _, class in ipairs(classesIn(rk, classesIn(qv, {}))) do
    for _, property in ipairs(host.describe(class).properties) do
      model = rk.zero.Model()
      local name, object = property.name, fitting(tostring(class))
      local function set(value) object[name] = value end
      local value = object[name]
      if property.readOnly then
        expectIn(raises("ReadOnlyMember", set, value).message, name)
      else
        set(value)
        for i, odd in ipairs(odds) do
          local succeeded, failure = pcall(set, odd[1])
          assert(not succeeded or mayTake(odd, property.type), name .. " took odd value " .. i)
          if not succeeded then expectIn(failure.message, name) end
        end
      end

      pcall(object.destroy, object)
      assert(object[name] ~= nil, "A destroyed element can still be read.")
      if not property.readOnly then expectIn(raises("InvalidHandle", set, value).message, name) end
      swept = swept + 1
    end
  end
  assert(swept > 25, swept)
end)

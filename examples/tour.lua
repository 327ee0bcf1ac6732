-- A tour of the library. It works on a temporary copy of car.json, and checks what it tells.

local cache = qv.data.srccache

local function read(path)
  local file <close> = assert(io.open(path))
  return file:read("a")
end

local function write(path, text)
  local file <close> = assert(io.open(path, "w"))
  assert(file:write(text))
end

local folder = assert(io.popen("mktemp -d"):read("l"))
local file = folder .. "/car.json"
local _ <close> = setmetatable({}, {__close = function() os.remove(file) os.remove(folder) end})
write(file, read(arg[0]:match("^(.-)[^/]*$") .. "car.json"))

local steps = 0
local function step(text)
  steps = steps + 1
  print(("\n%d. %s"):format(steps, text))
end
local function say(text, ...) print("   " .. text:format(...)) end

-- A long text, such as a message, in lines of up to 100 characters.
local function sayWrapped(text)
  local line = ""
  for word in text:gmatch("%S+") do
    if #line > 0 and #line + 1 + #word > 97 then
      say("%s", line)
      line = word
    else
      line = #line > 0 and line .. " " .. word or word
    end
  end
  say("%s", line)
end

local manager = cache.cachemgr.DataCacheManager.getInstance()
local function cached() return manager:tmp_getTotalCacheSize() end
local function valueOf(connection, name) return connection:copyVariableToVORLAX(name).Value end

print("car.json holds the parameters of a car, in the sections Controller, Plant and Tyres.")

step("Two models, a design and a simulation, each open a connection. Both use the section Controller.")
local design, simulation = rk.zero.Model(), rk.zero.Model()
local controller = cache.DataSourceInfo.createObject(file, "Controller", design)
local plant = cache.DataSourceInfo.createObject(file, "Plant", simulation)
local designer = cache.CacheConnection.createConnection({controller}, design)
say("The design loads Controller: %d variables are cached.", cached())
local simulator = cache.CacheConnection.createConnection({controller, plant}, simulation)
say("The simulation shares that cache, and loads only Plant: %d variables are cached.", cached())

step("They read variables and evaluate expressions, without touching the file.")
say("gain = %s", valueOf(designer, "gain"))
say("taps = %s", table.concat(valueOf(designer, "taps"), ", "))
say("gain * limits.high = %s", designer:evalinExprInSource(controller, "gain * limits.high"))
say("mass * 9.81 = %s", simulator:evalinExprInSource(plant, "mass * 9.81"))

step("The design doubles the gain, and saves.")
-- A failed evaluation gives {}, which could be assigned like any value: check before assigning.
local doubled = designer:evalinExprInSource(controller, "gain * 2")
assert(type(doubled) == "number", "gain * 2 failed; qvhost --trace tells why")
designer:assignInVariable("gain", doubled, controller)
assert(simulator:hasUnsavedChanges())
say("The simulation sees it at once, before it is saved: gain = %s", valueOf(simulator, "gain"))
designer:saveChanges()
say("Now the file says %s", assert(read(file):match('"gain": [%d.]+')))

step("Somebody changes the mass in the file, behind their back. The simulation's next save is refused.")
write(file, (read(file):gsub("1200%.0", "1450.0")))
local saved, failure = pcall(simulator.saveChanges, simulator)
assert(not saved)
say("%s", failure.identifier)
sayWrapped((failure.message:gsub("'/.*/", "'")))

step("A refresh picks the edit up.")
say("Before: mass = %s", valueOf(simulator, "mass"))
local report = simulator:updateCacheFromSources(simulation)
say("The report on car.json says: %s", report.updateReport:get(plant.srcName).updateResult:getLiteral())
say("After:  mass = %s", valueOf(simulator, "mass"))
simulator:saveChanges()
say("Saving works again.")

step("The simulation closes. Its cache of Plant stays until room is needed.")
simulator:closeConnection()
say("%d variables are still cached.", cached())
manager:tmp_setMemoryUsageThreshold(4)
say("With the threshold lowered to %d variables, the design now opens Tyres.", manager:tmp_getMemoryUsageThreshold())
local tyres = cache.DataSourceInfo.createObject(file, "Tyres", design)
local fitter = cache.CacheConnection.createConnection({tyres}, design)
assert(#manager:getCacheContainer(plant) == 0 and #manager:getCacheContainer(controller) == 1)
say("Plant, which nobody uses, was evicted. Controller is in use, and stays.")

fitter:closeConnection()
designer:closeConnection()
print("\nThat is the tour. Run a script of your own with ./dev run SCRIPT; docs/scripting.md tells how.")
